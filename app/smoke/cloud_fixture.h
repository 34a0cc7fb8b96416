// The run's OneDrive: the loopback stand-in of the identity platform and Graph that the OneDrive front of an isolated
// window talks to, the client id the run registers in its storage folder, and the seeded personal-cloud folder and
// revisions the cloud groups play against.
#pragma once

#include <filesystem>
#include <string>

#include "app/window_face.h"
#include "net/http_transport.h"

namespace yorl::test {
class OneDriveFixture;
}

namespace yorl::smoke {

struct DebugRun;

// A fixed lower-case UUID of the run's own app registration; it opens nothing but the stand-in.
inline constexpr const char* kSmokeClientId = "5e1f0c2a-7b3d-4e8f-9a6b-0c1d2e3f4a5b";

// Points the window's OneDrive front at the stand-in and has the window's storage folder hold the run's client id
// ("onedrive-client.txt") before the front reads it.
void prepareCloudFixture(WindowEnvironment& frame, const test::OneDriveFixture& oneDrive);
// The production endpoints with the stand-in's identity and Graph roots.
net::TransportEndpoints smokeGraphEndpoints(const test::OneDriveFixture& oneDrive);
// The stand-in of this run.
test::OneDriveFixture& smokeGraph(DebugRun& run);

// The seeded personal-cloud folder: "client.txt" with the run's client id, and "settings" with the sign-in file
// "auth.bin" written through the sign-in store, whose refresh token is the stand-in's.
struct PersonalCloudFolder {
  std::filesystem::path clientIdFile;
  std::filesystem::path settings;
};
PersonalCloudFolder seedPersonalCloud(const std::filesystem::path& reportFolder);

// Stores the save text in the stand-in's app folder as a parentless revision of the cloud slot: its save file and its
// manifest. Answers the revision's identifier.
std::string seedCloudRevision(test::OneDriveFixture& oneDrive, const std::string& saveText, int slot);

}  // namespace yorl::smoke
