// libFuzzer target: arbitrary bytes as a module source or as the body of handle, then every call kind.
// Any crash, sanitizer report or escaped exception is a fault; refusals are expected.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/script_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static yorl::ScriptRuntime* runtime = new yorl::ScriptRuntime({1048576, 20000, 5000});
  static std::uint64_t counter = 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string source;
  if (data[0] % 2 == 0) {
    source = bytes;
  } else {
    source = "local M = {}\nfunction M.handle(input, ctx)\n" + bytes + "\nend\nfunction M.describe(ctx)\n" + bytes +
             "\nend\nfunction M.inspect(ctx)\n" + bytes + "\nend\nreturn M\n";
  }
  // A fresh runtime once the module table is full keeps registrations possible.
  if (runtime->findModule("m255") != nullptr || runtime->storedBytes() > 8000000) {
    delete runtime;
    runtime = new yorl::ScriptRuntime({1048576, 20000, 5000});
    counter = 0;
  }
  const std::string name = "m" + std::to_string(counter++ % 256);
  if (!runtime->registerModule(name, source, {8, 0, 0}).ok()) return 0;
  const yorl::ScriptContext context = {{"flag", true},
                                       {"count", std::int64_t{3}},
                                       {"name", std::string("Ada")},
                                       {"ref", yorl::ScriptTextRef{"terms.species.1"}}};
  runtime->handle(name, bytes.empty() || bytes.size() > 2048 ? std::string("go") : bytes, context);
  runtime->handle(name, "go", context);
  runtime->describe(name, context);
  runtime->inspect(name, context);
  return 0;
}
