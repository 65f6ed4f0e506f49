#include "magazine/PageAreaAnswer.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "sound/AudibleSound.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using VetraUtils::Sound::SoundManager;

bool PageAreaAnswer::plainName(const std::string& metadata) {
    return !metadata.empty() && std::all_of(metadata.begin(), metadata.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '_' || ch == '-';
    });
}

void PageAreaAnswer::start() {
    if (areaManager) areaManager->AreaClicked.add(this, [this](const std::string& metadata) { answer(metadata); });
    // A voice belongs to its page: turning the page silences it.
    if (reader) reader->PageChanged.add(this, [this](int) { stopSpeaking(); });
}

void PageAreaAnswer::onDestroy() {
    if (areaManager) areaManager->AreaClicked.removeOwner(this);
    if (reader) reader->PageChanged.removeOwner(this);
}

void PageAreaAnswer::stopSpeaking() {
    ++voiceGeneration_;
    if (speakingIndicator) speakingIndicator->setActive(false);
    if (!speaking_) return;
    speaking_->Stop();
    speaking_.reset();
}

void PageAreaAnswer::showIndicator(const std::string& metadata, float seconds) {
    if (!speakingIndicator || !areaManager) return;
    for (auto* area : areaManager->PageAreas()) {
        if (area->Metadata() != metadata || !area->renderer()) continue;
        const platform::Bounds b = area->renderer()->bounds();
        speakingIndicator->transform().setPosition({b.max().x, b.max().y, 0});
        speakingIndicator->setActive(true);
        // In game time, so that a scripted run shows it the same way with or without sound.
        const std::uint64_t generation = voiceGeneration_;
        invoke([this, generation] {
            if (generation == voiceGeneration_ && speakingIndicator) speakingIndicator->setActive(false);
        }, std::max(1.0f, seconds));
        return;
    }
}

PageAreaAnswer::Answer PageAreaAnswer::answer(const std::string& metadata) {
    if (reader && (reader->detailOpen() || reader->BlockPreview())) return Answer::None;
    stopSpeaking();
    if (reader && reader->OpenDetail(metadata)) {
        platform::Log::info("Page area " + metadata + " opens its detail");
        return Answer::Detail;
    }
    // The name comes from an areas file, which the drawing tool lets anyone type: only a plain
    // name may become part of a resource path.
    auto clip = plainName(metadata) ? platform::AudioClip::load(voiceLocationInResources + metadata) : nullptr;
    if (!clip) {
        platform::Log::warning("Page area " + metadata + " has neither a detail nor a voice");
        return Answer::None;
    }
    platform::Log::info("Page area " + metadata + " says its caption");
    showIndicator(metadata, clip->length());
    try {
        auto manager = SoundManager::getInstance();
        auto layer = manager->getLayerByName(SoundManager::VOICE);
        auto sound = layer ? layer->getSoundByName(clip->name()) : nullptr;
        if (!sound) sound = layer ? manager->addSound(clip, layer) : manager->addSound(clip);
        speaking_ = manager->Play(sound);
    } catch (const std::exception& e) {
        // Nothing is said; the area still answered.
        platform::Log::warning("Page area " + metadata + ": " + e.what());
    }
    return Answer::Voice;
}
