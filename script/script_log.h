// The diagnostics line sink of the script layer; the application points it at its session log.
#pragma once

#include <functional>
#include <string_view>

namespace yorl {

using ScriptLogSink = std::function<void(std::string_view line)>;

// Process-wide; an empty sink drops the lines. May be called from any thread.
void setScriptLog(ScriptLogSink sink);

// Hands one line to the sink; never throws.
void writeScriptLog(std::string_view line) noexcept;

}  // namespace yorl
