/*
 * Generates a P-256 key and a self-signed X509 v3 certificate for it with OpenSSL, then writes
 * both as PEM files. The unique_ptr holders with Free release each OpenSSL object and close both
 * files on every return path.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace qltest {
namespace {

// One deleter for every handle used here; overload resolution picks the matching release call.
struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(X509_EXTENSION* ext) const { X509_EXTENSION_free(ext); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The certificate is both issuer and subject in the context, as for a self-signed certificate;
// false when the text cannot be turned into an extension or it cannot be added.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

}  // namespace

bool TestCertificate::Write(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                            std::string& error) {
    std::unique_ptr<EVP_PKEY, Free> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Free> cert(X509_new());
    if (!key || !cert) {
        error = "cannot make a key";
        return false;
    }
    // Version field 2 stands for X509 v3, which the extensions added below require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from one hour before now to seven days after, i.e. 7 * 24 * 3600 = 604800 seconds.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equals subject: the certificate is signed by its own key.
    X509_set_issuer_name(cert.get(), name);
    const bool extended = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
                          AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                          AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (!extended || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        error = "cannot sign the certificate";
        return false;
    }
    std::unique_ptr<std::FILE, Free> certOut(std::fopen(certificateFile.c_str(), "w"));
    std::unique_ptr<std::FILE, Free> keyOut(std::fopen(keyFile.c_str(), "w"));
    if (!certOut || !keyOut || PEM_write_X509(certOut.get(), cert.get()) != 1 ||
        PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        error = "cannot write the certificate or key";
        return false;
    }
    return true;
}

}  // namespace qltest
