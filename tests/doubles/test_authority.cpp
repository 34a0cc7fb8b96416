// Certificates made with OpenSSL for the loopback stand-ins.
#include "doubles/test_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace yorl::test {

namespace {

// Makes P-256 keys and short-lived certificates in memory for TLS tests. The constructor builds a
// self-signed authority and writes its certificate to a file that a client can load as its trust
// root. issueServer then makes a new key for each call and signs a certificate for it with the
// authority's key, so the resulting chain has two links. Callers get PEM text, while the OpenSSL
// handles stay in this code.
EVP_PKEY* makeKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (key == nullptr) throw std::runtime_error("cannot make a test key");
  return key;
}

// The context supplies the keys that values such as "hash" are computed from, so the certificate
// must already hold its public key. For a self-signed certificate the issuer is the certificate
// itself.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) throw std::runtime_error("cannot make a certificate extension");
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed authority, and then issuerKey must be the key itself. The
// caller owns the returned certificate.
X509* makeCertificate(EVP_PKEY* key, const std::string& subject, X509* issuer, EVP_PKEY* issuerKey) {
  static std::atomic<long> serial{1};
  X509* certificate = X509_new();
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  // Starts an hour in the past, so a small clock difference does not make the certificate not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(subject.c_str()), -1, -1,
                             0);
  X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer != nullptr ? issuer : certificate;
  if (issuer == nullptr) {
    addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
  }
  addExtension(certificate, signer, NID_subject_key_identifier, "hash");
  if (X509_sign(certificate, issuerKey, EVP_sha256()) == 0) throw std::runtime_error("cannot sign a certificate");
  return certificate;
}

std::string pemOf(X509* certificate) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, certificate);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The data pointer belongs to the BIO, so the text is copied before the BIO is freed.
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

std::string pemOf(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  // No cipher is given, so the key is written unencrypted and loads without a passphrase.
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string text(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return text;
}

}  // namespace

struct TestAuthority::Keys {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
};

TestAuthority::TestAuthority(const std::filesystem::path& folder, const std::string& name) : keys_(new Keys) {
  keys_->key = makeKey();
  keys_->certificate = makeCertificate(keys_->key, name, nullptr, keys_->key);
  std::string fileName = "authority-";
  // Spaces become hyphens: "Orvane Test Authority" gives "authority-Orvane-Test-Authority.pem".
  // Authorities sharing a folder need different names, or the later one overwrites the file.
  for (const char c : name) fileName.push_back(c == ' ' ? '-' : c);
  file_ = folder / (fileName + ".pem");
  std::ofstream out(file_, std::ios::binary);
  out << pemOf(keys_->certificate);
}

TestAuthority::~TestAuthority() {
  X509_free(keys_->certificate);
  EVP_PKEY_free(keys_->key);
  delete keys_;
}

ServerIdentity TestAuthority::issueServer(const std::string& dnsName, bool loopbackAddress) const {
  EVP_PKEY* key = makeKey();
  X509* certificate = makeCertificate(key, dnsName, keys_->certificate, keys_->key);
  const std::string names = "DNS:" + dnsName + (loopbackAddress ? ",IP:127.0.0.1" : "");
  addExtension(certificate, keys_->certificate, NID_subject_alt_name, names.c_str());
  // The extension was added after signing: sign again so the chain verifies.
  X509_sign(certificate, keys_->key, EVP_sha256());
  ServerIdentity identity{pemOf(certificate), pemOf(key)};
  X509_free(certificate);
  EVP_PKEY_free(key);
  return identity;
}

}  // namespace yorl::test
