// Where the program keeps each user's data, where its own files are installed, and installed helper programs.
#pragma once

#include <filesystem>
#include <string_view>

namespace yorl::platform {

// The per-user data folder of the application named `appName` (not created here): on Linux
// $XDG_DATA_HOME/appName when XDG_DATA_HOME is an absolute path, else ~/.local/share/appName.
// Empty when the system names no home folder.
std::filesystem::path userDataFolder(std::string_view appName);

// The player's own folder for documents, where files the player keeps start: on Linux the XDG documents folder
// (XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs) when it names a folder that
// exists, else the home folder; empty when the system names no home folder. The user directories file is read only
// when it is a regular file of at most 64 KiB: a pipe, a device or a larger file there counts as no file.
std::filesystem::path documentsFolder();

// The folder that holds the running executable; empty when the system cannot tell.
std::filesystem::path programFolder();

// The installed program of that name found through the system's search path (PATH on Linux);
// empty when none is a regular executable file.
std::filesystem::path findInstalledProgram(std::string_view name);

}  // namespace yorl::platform
