// A certificate authority made at test start, and server certificates it signs for 127.0.0.1.
#pragma once

#include <filesystem>
#include <string>

namespace yorl::test {

// A server's certificate chain and key in PEM form.
struct ServerIdentity {
  std::string certificatePem;
  std::string keyPem;
};

class TestAuthority {
 public:
  // A fresh P-256 authority; its certificate is written to `folder` as "authority.pem".
  explicit TestAuthority(const std::filesystem::path& folder, const std::string& name = "Orvane Test Authority");
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  // A certificate for the DNS name and, unless told otherwise, 127.0.0.1, signed by this authority.
  ServerIdentity issueServer(const std::string& dnsName = "localhost", bool loopbackAddress = true) const;
  const std::filesystem::path& certificateFile() const { return file_; }

 private:
  struct Keys;
  Keys* keys_;
  std::filesystem::path file_;
};

}  // namespace yorl::test
