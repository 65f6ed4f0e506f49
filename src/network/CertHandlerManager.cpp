#include "network/CertHandlerManager.h"

#include "network/NetworkConfig.h"
#include "platform/core/Engine.h"
#include "platform/net/NetSettings.h"

CertHandlerManager& CertHandlerManager::Instance() {
    return platform::currentContext().get<CertHandlerManager>();
}

void CertHandlerManager::ApplyCertHandler(platform::net::RequestOptions& request) {
    // No handler: verification stays on, against the system's authorities and the product's.
    (void)Instance().GetCertificateHandler();
    NetworkConfig::current();  // the product's authority file is known once its settings are read
    request.extraAuthorityFile = platform::net::NetSettings::current().extraAuthorityFile;
}
