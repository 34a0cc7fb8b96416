// HTTPS requests and secure room connections trust the same authorities, named by SSL_CERT_FILE and SSL_CERT_DIR.
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <thread>

#include "doubles/https_stand_in.h"
#include "doubles/test_authority.h"
#include "doubles/websocket_stand_in.h"
#include "net/http_transport.h"
#include "online/room_transport.h"
#include "platform/tls_trust.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

// Sets or removes one environment variable and puts the old value back at the end of the scope.
class EnvironmentValue {
 public:
  // The old value is copied into a string at once, because the pointer from getenv may go stale
  // after a later setenv. Only the name's pointer is kept, so the name must outlive this object,
  // as a string literal does.
  explicit EnvironmentValue(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  // An empty optional means the variable did not exist before, so it is removed again rather than
  // left behind as an empty string.
  ~EnvironmentValue() { set(saved_); }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  void set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A folder laid out as OpenSSL looks authorities up: "<subject hash>.0" for the certificate.
std::filesystem::path hashedFolder(const std::filesystem::path& parent, const std::filesystem::path& certificate) {
  // A file that cannot be opened and one that holds no certificate both leave `parsed` null and
  // end in the throw below; BIO_free accepts null.
  BIO* bio = BIO_new_file(certificate.c_str(), "r");
  X509* parsed = bio != nullptr ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(bio);
  if (parsed == nullptr) throw std::runtime_error("cannot read the test authority");
  std::array<char, 16> name{};
  // The hash is padded to eight hex digits, so 0x1a2b3c gives "001a2b3c.0". That is ten characters
  // and a terminator, which fit the sixteen bytes.
  std::snprintf(name.data(), name.size(), "%08lx.0", X509_subject_name_hash(parsed));
  X509_free(parsed);
  const std::filesystem::path folder = parent / "hashed";
  std::filesystem::create_directories(folder);
  // copy_file throws when the target exists, so call this once for each parent folder and
  // certificate.
  std::filesystem::copy_file(certificate, folder / name.data());
  return folder;
}

// Both servers present the same certificate from `authority_`, so within a test only the two
// environment variables decide whether a client accepts it.
class SharedTrustTest : public ::testing::Test {
 protected:
  SharedTrustTest()
      : authority_(folder_.root(), "Private Test Authority"),
        other_(folder_.root(), "Unrelated Test Authority"),
        identity_(authority_.issueServer()),
        https_(identity_, test::fixedReply(test::httpAnswer(200, "trusted"))),
        wss_(&identity_, [](test::WebSocketPeer& peer) {
          if (peer.accept()) peer.pause(30s);
        }) {}

  // Any exception counts as not trusted, also one with another cause such as a dead server. The
  // cases that expect success show that the server does answer.
  bool httpsSucceeds() {
    net::HttpsTransport transport(net::kGameServerMode);
    net::HttpRequest request;
    request.method = "GET";
    request.url = https_.url("/check");
    request.responseLimit = 64;
    try {
      return transport.request(request, nullptr).body == "trusted";
    } catch (const std::exception&) {
      return false;
    }
  }

  // The first event decides: opened gives true and any other kind false. Five seconds without an
  // event also give false.
  bool wssSucceeds() {
    RoomTransport transport;
    transport.open(1, wss_.url("/room"));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
      for (const RoomTransportEvent& event : transport.takeEvents()) return event.kind == kRoomOpened;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Members are built in this order: the folder holds the authorities' files, `authority_` issues
  // the identity, and the servers use it. The environment values come last, so they are restored
  // before the servers stop.
  test::TempFolder folder_;
  test::TestAuthority authority_;
  test::TestAuthority other_;
  test::ServerIdentity identity_;
  test::HttpsStandIn https_;
  test::WebSocketStandIn wss_;
  EnvironmentValue file_{"SSL_CERT_FILE"};
  EnvironmentValue folderSetting_{"SSL_CERT_DIR"};
};

TEST_F(SharedTrustTest, BothTransportsTrustExactlyWhatTheSettingsName) {
  const std::string hashed = hashedFolder(folder_.root(), authority_.certificateFile()).string();
  const std::string missing = (folder_.root() / "missing.pem").string();
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::optional<std::string> folder;
    bool trusted;
  };
  const std::vector<Case> cases = {
      {"authority file", authority_.certificateFile().string(), std::nullopt, true},
      {"hashed authority folder", std::nullopt, hashed, true},
      {"missing file beside the authority folder", missing, hashed, true},
      {"system defaults only", std::nullopt, std::nullopt, false},
      {"another authority's file", other_.certificateFile().string(), std::nullopt, false},
      {"missing file and folder", missing, (folder_.root() / "none").string(), false},
  };
  for (const Case& c : cases) {
    // Both variables are set in each case, since a value left from the previous one could make an
    // untrusted case pass.
    file_.set(c.file);
    folderSetting_.set(c.folder);
    EXPECT_EQ(httpsSucceeds(), c.trusted) << c.what;
    EXPECT_EQ(wssSucceeds(), c.trusted) << c.what;
  }
  // Three of the six cases are trusted. A client that rejects the certificate stops in the TLS
  // handshake, before its request is sent.
  EXPECT_EQ(https_.requests().size(), 3u);
  EXPECT_EQ(wss_.targets().size(), 3u);
}

TEST_F(SharedTrustTest, TheSettingsReplaceTheSystemDefaultsOneByOne) {
  file_.set(std::nullopt);
  folderSetting_.set(std::nullopt);
  const platform::TrustAnchors defaults = platform::trustAnchors();
  EXPECT_EQ(defaults.folder, X509_get_default_cert_dir());

  const std::string file = authority_.certificateFile().string();
  file_.set(file);
  EXPECT_EQ(platform::trustAnchors().file, file);
  // Naming a file replaces only the default file; the folder stays at its default.
  EXPECT_EQ(platform::trustAnchors().folder, defaults.folder);

  folderSetting_.set("/first:/second");
  file_.set((folder_.root() / "missing.pem").string());
  // A file that does not exist gives an empty name, not the system default, so a mistyped setting
  // does not widen trust.
  EXPECT_EQ(platform::trustAnchors().file, "");
  EXPECT_EQ(platform::trustAnchors().folder, "/first:/second");

  // An empty setting counts as unset.
  file_.set("");
  EXPECT_EQ(platform::trustAnchors().file, defaults.file);
}

}  // namespace
}  // namespace yorl
