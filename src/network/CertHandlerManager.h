#pragma once
// The one place where the certificate policy is applied to an outgoing request. The policy is
// the platform's standard validation (the system's trusted authorities, plus the product's own
// authority file when it names one, and the host name); there is no handler that weakens it.

#include <memory>

#include "platform/net/Request.h"

class CertHandlerManager {
public:
    // A check beside the standard validation; none is in use.
    struct CertificateHandler {};

    static CertHandlerManager& Instance();
    // Gives the request the policy before it is sent. Frame thread only.
    static void ApplyCertHandler(platform::net::RequestOptions& request);
    // None: the platform's standard validation.
    std::shared_ptr<CertificateHandler> GetCertificateHandler() const { return nullptr; }
};
