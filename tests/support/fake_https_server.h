/*
 * Makes a key and a certificate in memory, gives both to cpp-httplib's TLS server, and inherits
 * routes, request recording, start and stop from the plain server. The same certificate object
 * later yields the PEM text that a test hands to its client as trusted.
 */
#pragma once

// The fake HTTP server over TLS: cpp-httplib's TLS server on 127.0.0.1 with a self-signed certificate for
// 127.0.0.1 made by the test (OpenSSL, a P-256 key, valid for a day). A client refuses it unless it trusts
// `certificatePem()`. Link OpenSSL::Crypto with it.

#include "support/fake_http_server.h"

#include <QByteArray>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace zmk::test {

class SelfSignedCertificate
{
public:
    SelfSignedCertificate()
    {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        if (!m_key || !m_cert)
            throw std::runtime_error("cannot make a test certificate");
        // The field counts from zero: 2 means X.509 v3, the version that allows the extensions
        // added below.
        X509_set_version(m_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
        // Offsets are seconds from now; starting a minute back keeps a slightly slow clock from
        // finding it not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 24 * 3600);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME *name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(m_cert, name);
        // Clients match an IP address against this entry rather than the CN.
        addExtension(NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(NID_basic_constraints, "critical,CA:TRUE");
        // Signing comes last because the signature covers every field set above.
        if (X509_sign(m_cert, m_key, EVP_sha256()) <= 0)
            throw std::runtime_error("cannot sign the test certificate");
    }
    ~SelfSignedCertificate()
    {
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    // A copy would free the same key and certificate twice.
    SelfSignedCertificate(const SelfSignedCertificate &) = delete;
    SelfSignedCertificate &operator=(const SelfSignedCertificate &) = delete;

    X509 *certificate() const { return m_cert; }
    EVP_PKEY *key() const { return m_key; }

    QByteArray pem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, m_cert);
        char *data = nullptr;
        // `data` points into the BIO's own buffer, so the bytes are copied before BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray out(data, int(size));
        BIO_free(bio);
        return out;
    }

private:
    void addExtension(int nid, const char *value)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // Issuer and subject are the same certificate, as it signs itself.
        X509V3_set_ctx(&ctx, m_cert, m_cert, nullptr, nullptr, 0);
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        // Adds a copy at the end (-1), so `ext` is still freed here.
        X509_add_ext(m_cert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    EVP_PKEY *m_key = nullptr;
    X509 *m_cert = nullptr;
};

class FakeHttpsServer : public FakeHttpServer
{
public:
    FakeHttpsServer() : FakeHttpsServer(std::make_shared<SelfSignedCertificate>()) {}

    // The server's certificate as PEM text.
    QByteArray certificatePem() const { return m_certificate->pem(); }

private:
    // The base is built before any member, so the certificate arrives as a parameter and is moved
    // into the member only afterwards.
    explicit FakeHttpsServer(std::shared_ptr<SelfSignedCertificate> certificate)
        : FakeHttpServer(std::make_unique<httplib::SSLServer>(certificate->certificate(), certificate->key()),
                         QStringLiteral("https")),
          m_certificate(std::move(certificate))
    {}

    std::shared_ptr<SelfSignedCertificate> m_certificate;
};

} // namespace zmk::test
