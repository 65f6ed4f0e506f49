#include "network/CertHandlerManager.h"

#include "platform/core/Engine.h"
#include "platform/net/NetSettings.h"

CertHandlerManager& CertHandlerManager::Instance() { return platform::currentContext().get<CertHandlerManager>(); }

void CertHandlerManager::ApplyCertHandler(platform::net::RequestOptions& request) {
    // No handler: verification stays on, against the system's authorities and the product's.
    (void)Instance().GetCertificateHandler();
    request.extraAuthorityFile = platform::net::NetSettings::current().extraAuthorityFile;
}
