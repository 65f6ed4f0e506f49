#!/usr/bin/env python3
"""Writes the scenes of the demo's presented-answer games (cap1game1, cap2game1, cap3game1,
cap4game1, cap7game1, cap7game2) from one table, so that their slots, variants, clips and
timings stay consistent. The output is committed; run this again only when a game changes.

    tools/make_present_scenes.py [SCENES_FOLDER]   (default content/demo/scenes)

Each answer slot is an object sequence whose children are the picture variants (each named for
what it shows, so a script clicks the right one by name) with their sprite renderers saved in the
sequence, and a box collider the size of a picture.
"""
import json
import os
import sys

PICTURES = "games/present/"
VOICES = "voices/present/"

# The pictures each variant shows: object name, picture, name clip.
VARIANTS = {
    "Marul": ("apple", "n_apple"), "Para": ("pear", "n_pear"), "Banana": ("banana", "n_banana"),
    "Pisica": ("cat", "n_cat"), "Cainele": ("dog", "n_dog"),
    "Masina": ("car", "n_car"), "Avionul": ("plane", "n_plane"), "Barca": ("boat", "n_boat"),
    "Cercul": ("circle", "n_circle"), "Patratul": ("square", "n_square"),
    "Triunghiul": ("triangle", "n_triangle"), "Steaua": ("star", "n_star"),
    "BalonRosu": ("balloon_red", "n_red"), "BalonAlbastru": ("balloon_blue", "n_blue"),
    "BalonVerde": ("balloon_green", "n_green"),
    "Pestele": ("fish", "n_fish"), "Mingea": ("ball", None),
}

GAMES = [
    dict(scene="cap1game1", type="InteractivitateCap1Game1", title="Unde este mărul?", game="Capitolul 1 · Jocul 1",
         variants=["Marul", "Para", "Banana"], right={"correctIndexes": [0]}, question="q_fruit",
         slots=[-5.5, 0, 5.5], hidden="colour", stars=True, background="#fdf1dc"),
    dict(scene="cap2game1", type="InteractivitateCap2Game1", title="Unde este pisica?", game="Capitolul 2 · Jocul 1",
         variants=["Pisica", "Cainele"], right={"correctIndexes": [0]}, question="q_pet",
         slots=[-3.8, 3.8], hidden="alpha", background="#e2f1fb"),
    dict(scene="cap3game1", type="InteractivitateCap3Game1", title="Care dintre ele zboară pe cer?",
         game="Capitolul 3 · Jocul 1", variants=["Masina", "Avionul", "Barca"], right={"correctIndex": 1},
         question="q_sky", slots=[-5.5, 0, 5.5], arrive="slide", listen=True, stars=True, background="#e6f7ff"),
    dict(scene="cap4game1", type="InteractivitateCap4Game1", title="Găsește steaua!", game="Capitolul 4 · Jocul 1",
         variants=["Cercul", "Patratul", "Triunghiul", "Steaua"], right={"correctIndex": 3},
         extra={"wrongIndexes": [0, 1, 2]}, question="q_star", slots=[-5.5, 0, 5.5], arrive="scale", stars=True,
         background="#f3ecff"),
    dict(scene="cap7game1", type="InteractivitateCap7Game1", title="Unde este balonul roșu?",
         game="Capitolul 7 · Jocul 1", variants=["BalonRosu", "BalonAlbastru", "BalonVerde"],
         right={"correctIndexes": 0}, question="q_red", slots=[-5.5, 0, 5.5], hidden="alpha", background="#eefbe8"),
    # Three levels of two pictures: an animal beside a thing; entry L of the clips names level L's animal.
    dict(scene="cap7game2", type="InteractivitateCap7Game2", title="Alege animalul!", game="Capitolul 7 · Jocul 2",
         variants=["Pisica", "Masina", "Mingea", "Cainele", "Pestele", "Barca"], right={"correctIndexes": [0, 3, 4]},
         extra={"toAsk": 3}, question="q_animal", names=["n_cat", "n_dog", "n_fish"], slots=[-3.8, 3.8],
         hidden="alpha", timeToShowAnswer=0.8, background="#fff4e0"),
]


def obj(id_, name, components, **kw):
    o = {"id": id_, "name": name}
    o.update(kw)
    o["components"] = components
    return o


def frame(g):
    canvas_text = lambda id_, name, parent, y, size, text, font, colour: obj(id_, name, [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, y],
         "sizeDelta": size},
        {"type": "Text", "text": text, "fontSize": font, "color": colour, "alignment": "Center"}], parent=parent)
    return [
        obj("camera", "Main Camera", [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": g["background"]},
                                      {"type": "VETRACam"}], position=[0, 0, -10]),
        obj("bg", "Background", [{"type": "SpriteRenderer", "sprite": "interface/background",
                                  "sortingLayer": "background", "color": [1, 0.98, 0.94, 1]}], scale=[4, 4, 1]),
        obj("cloud", "Cloud", [{"type": "SpriteRenderer", "sprite": "interface/cloud", "sortingLayer": "layer1",
                                "color": [1, 1, 1, 0.85]}], position=[7.4, 2.4, 0], scale=[1.2, 1.2, 1]),
        obj("canvas", "GameCanvas", [{"type": "Canvas"}]),
        obj("titlePanel", "TitlePanel", [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -120],
             "sizeDelta": [1500, 170]},
            {"type": "Image", "sprite": "interface/panel", "color": "#fffaf0"}], parent="#canvas"),
        canvas_text("title", "Question", "#canvas", -102, [1400, 90], g["title"], 64, "#1d3b72"),
        canvas_text("subtitle", "GameName", "#canvas", -170, [1400, 50], g["game"], 32, "#b5452c"),
        obj("close", "CloseGame", [{"type": "SpriteRenderer", "sprite": "interface/close", "sortingLayer": "foreground9"},
                                   {"type": "BoxCollider2D"}, {"type": "GameCloseButton"}],
            position=[8.6, 4.5, 0], scale=[0.6, 0.6, 1]),
    ]


def scene(g):
    objects = frame(g)
    slots, buttons = [], []
    hidden = g.get("hidden")
    for i, x in enumerate(g["slots"]):
        y = -1.3
        slot_id = f"slot{i}"
        parent = None
        slot_pos = [x, y, 0]
        if g.get("arrive") == "slide":
            # The lane slides in from the right to x 0, bringing the slot to its place.
            lane = f"lane{i}"
            objects.append(obj(lane, f"Lane{i}", [], position=[15 + 6 * i, 0, 0]))
            parent = "#" + lane
        children = []
        for name in g["variants"]:
            vid = f"s{i}_{name}"
            colour = [1, 1, 1, 0] if hidden else [1, 1, 1, 1]
            objects.append(obj(vid, name, [{"type": "SpriteRenderer", "sprite": PICTURES + VARIANTS[name][0],
                                            "sortingLayer": "layer2", "color": colour}], parent="#" + slot_id))
            children.append(vid)
        extra = {"parent": parent} if parent else {}
        scale = [0, 0, 1] if g.get("arrive") == "scale" else [1, 1, 1]
        slot = obj(slot_id, f"Slot{i}", [
            {"type": "ObjectSequence", "children": ["#" + c for c in children], "NameOfComponentToSave": "SpriteRenderer",
             "SavedComponents": ["#" + c + "/SpriteRenderer" for c in children]},
            {"type": "BoxCollider2D", "size": [2.8, 2.8]}], position=slot_pos, scale=scale, **extra)
        # A slot comes before its variants in the file.
        objects.insert(len(objects) - len(children), slot)
        slots.append("#" + slot_id)
        if g.get("listen"):
            bid = f"listen{i}"
            objects.append(obj(bid, f"Asculta{i}", [
                {"type": "ObjectSequence", "children": [f"#{bid}_idle", f"#{bid}_playing"]},
                {"type": "BoxCollider2D", "size": [1.0, 1.0]}], position=[x, -3.9, 0], scale=[0.36, 0.36, 1],
                **extra))
            for look, picture in (("idle", "listen"), ("playing", "listen_playing")):
                objects.append(obj(f"{bid}_{look}", f"Asculta{i}{look.capitalize()}", [
                    {"type": "SpriteRenderer", "sprite": PICTURES + picture, "sortingLayer": "layer2"}],
                    parent="#" + bid))
            buttons.append("#" + bid)
    names = g.get("names") or [VARIANTS[v][1] for v in g["variants"]]
    game = {"type": g["type"], "answers": slots, "answersFX": [VOICES + g["question"]] + [VOICES + n for n in names],
            "goodFX": VOICES + "good", "badFX": VOICES + "bad", "timeBetweenSounds": 0.5,
            "timeToShowAnswer": g.get("timeToShowAnswer", 0.6)}
    game.update(g["right"])
    game.update(g.get("extra", {}))
    if g.get("stars"):
        game["starFX"] = "@StarBurst"
    if buttons:
        game["listenButtons"] = buttons
    objects.append(obj("game", "Game", [game]))
    return {"objects": objects}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content/demo/scenes")
    for g in GAMES:
        path = os.path.join(out, g["scene"] + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene(g), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
