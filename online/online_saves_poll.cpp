// The online saves driver: replies, local work on the stored transfer file, and one request at a time on a worker.
#include "online/online_saves_poll.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/sha256.h"
#include "game/game.h"
#include "online/database_saves_impl.h"
#include "online/multipart_body.h"
#include "saves/legacy_conversion.h"
#include "saves/stored_save_fields.h"
#include "saves/transfer_journal.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

const JsonInputPolicy& localWorkPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kStoredTransferByteLimit;
    p.decodedTokenByteLimit = kStoredTransferByteLimit;
    p.canonicalIntegers = false;
    return p;
  }();
  return policy;
}

}  // namespace

OnlineSavesPoll::OnlineSavesPoll(DatabaseSaves& saves, OnlineSavesPollHooks hooks)
    : saves_(saves), hooks_(std::move(hooks)) {}

OnlineSavesPoll::~OnlineSavesPoll() {
  if (pending_.valid()) pending_.wait();
}

void OnlineSavesPoll::useJournal(std::filesystem::path journal, std::string content) {
  journal_ = std::move(journal);
  journalContent_ = std::move(content);
}

void OnlineSavesPoll::announce(const std::string& text) {
  if (hooks_.announce) hooks_.announce(text);
}

bool OnlineSavesPoll::collect() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  std::future<onedrive::HttpResponse> task = std::move(pending_);
  onedrive::HttpResponse reply;
  try {
    reply = task.get();
  } catch (const std::exception&) {
    // The transport's reason may quote the address or the reply; the session speaks its own plain sentence.
    saves_.serviceFailed();
    return true;
  }
  saves_.response(static_cast<std::uint32_t>(reply.status), reply.body);
  return true;
}

void OnlineSavesPoll::replaceJournal(const std::string& content, bool archive) {
  if (journal_.empty()) throw std::runtime_error("No stored transfer file is in use");
  replaceLocalJournal(journal_, journalContent_, content, archive);
  journalContent_ = content;
}

std::string OnlineSavesPoll::perform(const std::string& text) {
  Json order = parseBoundedJson(text.data(), text.data() + text.size(), localWorkPolicy());
  const std::string kind = order.at("kind").get<std::string>();
  order.erase("kind");
  if (kind == "stage") {
    replaceJournal(order.dump(), false);
    return {};
  }
  if (kind == "committed") {
    replaceJournal({}, false);
    return {};
  }
  if (kind == "discard") {
    // The replaced envelope is kept beside the file: the save it carries stays on this device.
    replaceJournal({}, true);
    return {};
  }
  if (kind == "discard-journal") {
    const std::string current = readLocalJournal(journal_);
    if (sha256Hex(current) != order.at("journalDigest").get<std::string>()) {
      throw LocalizedError<std::runtime_error>(
          savesText("windows.database.pending_changed", "The pending transfer has changed. Please select it again."));
    }
    journalContent_ = current;
    replaceJournal({}, true);
    return {};
  }
  if (kind == "install") {
    // An older text save is played as its conversion; the session proves the pair before it installs anything.
    // A game that itself keeps older text saves plays one as it is.
    const std::string bytes = order.at("bytes").get<std::string>();
    const auto* services = std::get_if<Save10GameServices>(&saves_.internals().game.services);
    if (isJsonSaveBytes(bytes) || services == nullptr) return Json{{"bytes", bytes}}.dump();
    std::string zone = services->calendarZone ? services->calendarZone() : std::string("Etc/UTC");
    const std::string writer = services->writer.empty() ? std::string("orvane") : services->writer;
    const auto worldRevision = static_cast<std::int64_t>(std::max<std::uint64_t>(services->worldRevision, 1));
    const SaveConversion conversion = convertLegacySave(saves_.internals().database, migrationSource(bytes), zone,
                                                        writer, worldRevision, std::nullopt);
    return Json{{"bytes", conversion.candidateBytes}}.dump();
  }
  if (kind == "rename-name" && hooks_.showForm) {
    const std::optional<std::string> entered = hooks_.showForm(order.at("form").dump());
    return Json{{"name", entered ? Json(*entered) : Json(nullptr)}}.dump();
  }
  throw LocalizedError<std::runtime_error>(savesText("windows.database.local_unavailable",
                                                     "The local online save is unavailable: {error}",
                                                     {{"error", LocalizedText(kind)}}));
}

bool OnlineSavesPoll::work() {
  const std::string order = saves_.takeLocalWork();
  if (order.empty()) return false;
  std::string result;
  try {
    result = perform(order);
  } catch (const std::exception& error) {
    saves_.localResult(false, {});
    announce(spokenErrorText(error).render(saves_.internals().game.localization));
    return true;
  }
  try {
    saves_.localResult(true, result);
  } catch (const std::exception& error) {
    // What the outcome refuses (a changed account, a mismatched install) is spoken like any refusal of a tick.
    announce(spokenErrorText(error).render(saves_.internals().game.localization));
  }
  return true;
}

bool OnlineSavesPoll::send() {
  if (pending_.valid()) return false;
  const bool upload = saves_.internals().requestAction == "saves.put";
  std::string body = saves_.takeRequest();
  if (body.empty()) return false;
  onedrive::HttpRequest request;
  request.method = "POST";
  request.url = hooks_.endpoint;
  request.responseLimit = kOnlineReplyByteLimit + 1;
  try {
    if (upload) {
      auto [type, multipart] = multipartRequestBody(body);
      request.headers["Content-Type"] = std::move(type);
      request.body = std::move(multipart);
      request.transfer = 1;
    } else {
      request.headers["Content-Type"] = "application/json";
      request.body = std::move(body);
    }
  } catch (const std::exception& error) {
    saves_.serviceFailed();
    announce(savesText("windows.database.local_unavailable", "The local online save is unavailable: {error}",
                       {{"error", spokenErrorText(error)}})
                 .render(saves_.internals().game.localization));
    return true;
  }
  if (const std::string token = saves_.token(); !token.empty()) request.headers["Authorization"] = "Bearer " + token;
  auto task = [request = std::move(request), make = hooks_.makeTransport]() -> onedrive::HttpResponse {
    std::unique_ptr<onedrive::HttpTransport> transport = make();
    return transport->request(request, nullptr);
  };
  try {
    pending_ = std::async(std::launch::async, std::move(task));
  } catch (const std::system_error&) {
    // No worker could start: the request is lost, so the session must not stay busy waiting for it.
    saves_.serviceFailed();
  }
  return true;
}

bool OnlineSavesPoll::poll() {
  bool changed = collect();
  changed = work() || changed;
  changed = send() || changed;
  if (changed && hooks_.refresh) hooks_.refresh();
  return changed;
}

}  // namespace yorl
