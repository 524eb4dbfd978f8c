/*
 * Moves events from a bounded queue to the network or a local file, paced by game time. Step()
 * counts down a pending retry and then the cool-down, and at a check lets TakeBatch() remove
 * events from the queue. With an address and a client they become the one _batch, which blocks
 * further batches until OnReply() ends it or plans another Attempt(). Queue and batch live in
 * memory only, so Stop() sends nothing that is still in them.
 */
#include "services/orvex/orvex_upload.h"

#include <fstream>
#include <system_error>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace tessary {
namespace {

constexpr std::string_view kLog = "Orvex";

}  // namespace

OrvexUpload::OrvexUpload(engine::HttpClient* http, OrvexUploadSettings settings, const StaticInfo* device)
    : _http(http), _settings(std::move(settings)), _device(device), _cooldown(_settings.firstCooldown) {}

bool OrvexUpload::Enqueue(OrvexLogItem item) {
  if (_queue.size() >= _settings.queueCapacity) {
    if (!_warnedFull) {
      engine::LogWarning("the analytics queue is full (" + std::to_string(_settings.queueCapacity) +
                             " events); new events are dropped until a batch leaves",
                         kLog);
      _warnedFull = true;
    }
    return false;
  }
  _queue.push_back(std::move(item));
  return true;
}

void OrvexUpload::Step(float deltaSeconds) {
  if (_stopped) return;
  // The retry has its own countdown, so checks go on meanwhile; they find _batch set and take
  // nothing.
  if (_batch && _batch->retryIn >= 0) {
    _batch->retryIn -= deltaSeconds;
    if (_batch->retryIn < 0) Attempt();
  }
  if (_cooldown >= 0) {
    _cooldown -= deltaSeconds;
    return;
  }
  // This is set before TakeBatch(), which puts -1 here after a local write; the other order would
  // undo that and hold the next batch back for checkCooldown seconds.
  _cooldown = _settings.checkCooldown;
  if (!_batch && !_queue.empty() && (!_hasNetwork || _hasNetwork())) TakeBatch();
}

void OrvexUpload::TakeBatch() {
  std::vector<OrvexLogItem> items;
  const size_t n = std::min(_settings.batchSize, _queue.size());
  items.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    items.push_back(std::move(_queue.front()));
    _queue.pop_front();
  }
  _warnedFull = false;
  if (_settings.url.empty() || !_http) {
    WriteLocal(items);
    _cooldown = -1.0f;  // this batch has ended
    return;
  }
  _batch = Batch{BuildOrvexBatchBody(items, *_device)};
  Attempt();
}

void OrvexUpload::Attempt() {
  _batch->retryIn = -1;
  ++_batch->attempt;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = _settings.url;
  request.headers = {{"Content-Type", "application/json;charset=utf-8"},
                     {"x-log-apiversion", "0.6.0"},
                     {"x-log-bodyrawsize", std::to_string(_batch->body.size())}};
  // The body is copied, not moved, because a retry sends it again.
  request.body = _batch->body;
  request.timeout = _settings.timeout;
  // The reply is not read; a short cap keeps a wrong endpoint from filling memory.
  request.maxReplyBytes = 64 * 1024;
  _request = _http->Send(std::move(request), [this](engine::HttpResponse reply) { OnReply(reply); });
}

void OrvexUpload::OnReply(const engine::HttpResponse& reply) {
  if (reply.Ok()) {
    if (_debug) engine::Log("send log success", kLog);
    EndBatch();
    return;
  }
  engine::LogWarning("qo: http request failed", kLog);
  engine::LogWarning("qo:" + reply.errorText, kLog);
  // Attempt() has already counted this try, so with attempts at 3 the third failure ends the
  // batch.
  if (_batch->attempt >= _settings.attempts) {
    if (_debug) engine::Log("send log fail", kLog);
    EndBatch();
    return;
  }
  _batch->retryIn = _settings.retryDelay;
}

void OrvexUpload::EndBatch() {
  _batch.reset();
  _cooldown = -1.0f;
}

void OrvexUpload::Stop() {
  _stopped = true;
  // OnReply() uses _batch after a failure, so the request must not outlive the batch.
  _request.Cancel();
  _batch.reset();
}

void OrvexUpload::WriteLocal(const std::vector<OrvexLogItem>& items) {
  const std::filesystem::path& file = _settings.localFile;
  if (file.empty()) return;
  std::string lines;
  for (const OrvexLogItem& item : items) lines += OrvexItemLine(item, *_device) + "\n";
  std::error_code error;
  // A file that does not exist yet sets error and counts as 0 bytes.
  const auto size = std::filesystem::file_size(file, error);
  const size_t have = error ? 0 : static_cast<size_t>(size);
  if (have + lines.size() > _settings.localFileCap) {
    // Keep the newest lines that fit in half the cap, so the file is not rewritten per batch.
    std::string kept;
    if (have > 0)
      kept = engine::ReadRegularFile(file, _settings.localFileCap * 2).bytes.value_or(std::string());
    kept += lines;
    const size_t keep = _settings.localFileCap / 2;
    if (kept.size() > keep) {
      size_t from = kept.size() - keep;
      // The search starts one byte early so that a line beginning exactly at from is kept. With
      // "ab\ncd\nef\n" and keep 6, from is 3, the newline at 2 is found and "cd\nef\n" stays; with
      // keep 5, from is 4 and only "ef\n" stays.
      const size_t newline = kept.find('\n', from == 0 ? 0 : from - 1);
      from = newline == std::string::npos ? kept.size() : newline + 1;
      kept.erase(0, from);
    }
    if (!engine::WriteFileAtomic(file, kept)) engine::LogWarning("cannot write " + file.string(), kLog);
    return;
  }
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << lines;
  if (!out) engine::LogWarning("cannot write " + file.string(), kLog);
}

}  // namespace tessary
