/*
 * Builds a P-256 key and an X.509 certificate signed with it, then keeps the result in three
 * forms: OpenSSL objects for a server, PEM text, and a PEM file in a temporary folder for a client
 * to trust. Everything happens in the constructor, which throws when a checked step fails; the
 * destructor frees the objects and removes the folder.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testsupport {

// A self-signed certificate for 127.0.0.1 made when a test starts, never stored: only a test that
// names its PEM file as the authority to trust will accept it.
class TestCertificate {
public:
    explicit TestCertificate(const std::string& commonName = "127.0.0.1") {
        _key = EVP_EC_gen("P-256");
        _cert = X509_new();
        if (_key == nullptr || _cert == nullptr) {
            throw std::runtime_error("test certificate: no key");
        }
        // The field counts from zero: 2 means version 3, which extensions need.
        X509_set_version(_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(_cert), static_cast<long>(::getpid()));
        // Valid from an hour ago until a day ahead, so a slightly different clock still accepts
        // it.
        X509_gmtime_adj(X509_getm_notBefore(_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(_cert), 24 * 3600);
        X509_set_pubkey(_cert, _key);
        X509_NAME* name = X509_get_subject_name(_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
        // Issuer equal to subject, together with signing by its own key, makes it self-signed.
        X509_set_issuer_name(_cert, name);
        // The "IP:" form takes an address, so a host name as commonName ends in the "bad
        // extension" exception.
        addExtension(NID_subject_alt_name, "IP:" + commonName);
        addExtension(NID_basic_constraints, "critical,CA:TRUE");
        // The signature covers all the fields and extensions above, so signing comes after them.
        if (X509_sign(_cert, _key, EVP_sha256()) == 0) {
            throw std::runtime_error("test certificate: signing failed");
        }
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, _cert);
        char* data = nullptr;
        // data points into the BIO's own memory, so it is copied before BIO_free.
        const long len = BIO_get_mem_data(bio, &data);
        _pem.assign(data, static_cast<std::size_t>(len));
        BIO_free(bio);

        char dir[] = "/tmp/rinkmash-cert-XXXXXX";
        if (::mkdtemp(dir) == nullptr) {
            throw std::runtime_error("test certificate: no folder");
        }
        _dir = dir;
        std::ofstream(_dir / "ca.pem") << _pem;
    }
    ~TestCertificate() {
        X509_free(_cert);
        EVP_PKEY_free(_key);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Both pointers are borrowed: they are freed with this object.
    X509* cert() const { return _cert; }
    EVP_PKEY* key() const { return _key; }
    const std::string& pem() const { return _pem; }
    // The PEM file to trust.
    std::string caFile() const { return (_dir / "ca.pem").string(); }

private:
    void addExtension(int nid, const std::string& value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is passed as both issuer and subject, as it signs itself.
        X509V3_set_ctx(&ctx, _cert, _cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
        if (ext == nullptr) {
            throw std::runtime_error("test certificate: bad extension");
        }
        // X509_add_ext stores a copy (-1 appends it), so the local extension is freed here.
        X509_add_ext(_cert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    EVP_PKEY* _key = nullptr;
    X509* _cert = nullptr;
    std::string _pem;
    std::filesystem::path _dir;
};

} // namespace testsupport
