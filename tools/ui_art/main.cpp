// ui_art_builder: draws the pictures of one UI package from the recipes of its image items
// (tools/ui_art/ui_picture.h).
//
//   ui_art_builder --package content/ui/PkgCommon/PkgCommon_fui.bytes
//                  --themes content/tables/ThemeConfig.json --out <staging>/Assets/AssetBundle/UI/PkgCommon
//
// Every image item must carry a recipe; its picture is written to --out under the item's
// file name. A package that cannot be read, an item without a recipe or a recipe that fails
// is reported and the tool fails, so the build stops at the fault.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/file_io.h"
#include "tools/ui_art/ui_picture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

int Usage() {
  std::cerr << "usage: ui_art_builder --package <Pkg>_fui.bytes --themes ThemeConfig.json --out <folder>\n";
  return 2;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == ".." || !name.ends_with(".png")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
  });
}

struct Job {
  std::string item;
  std::string file;
  json recipe;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path packageFile, themesFile, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--package")) packageFile = argv[i + 1];
    else if (!std::strcmp(argv[i], "--themes")) themesFile = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    else return Usage();
  }
  if (packageFile.empty() || themesFile.empty() || out.empty()) return Usage();

  std::string error;
  auto rows = art::LoadThemeRows(themesFile, &error);
  if (!rows) {
    std::cerr << "ui_art_builder: " << error << "\n";
    return 1;
  }
  const ui_art::ThemeTable themes(std::move(*rows));

  std::optional<std::string> text = engine::ReadFile(packageFile);
  json package = text ? json::parse(*text, nullptr, false) : json();
  if (!package.is_object() || !package.contains("items") || !package["items"].is_array()) {
    std::cerr << "ui_art_builder: " << packageFile.string() << " is not a UI package\n";
    return 1;
  }
  const std::string name = package.value("name", std::string("?"));

  std::vector<Job> jobs;
  bool ok = true;
  for (const json& item : package["items"]) {
    if (!item.is_object() || item.value("type", std::string()) != "image") continue;
    Job job{item.value("name", std::string()), item.value("file", std::string()), item.value("art", json())};
    const std::string where = packageFile.string() + ": " + name + "/" + job.item;
    if (!PlainFileName(job.file)) {
      std::cerr << where << ": file \"" << job.file << "\" is not a plain .png name\n";
      ok = false;
    } else if (!job.recipe.is_object()) {
      std::cerr << where << ": the image has no \"art\" recipe\n";
      ok = false;
    } else {
      jobs.push_back(std::move(job));
    }
  }
  if (!ok) return 1;

  // Pictures are independent: they are drawn on every core.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      std::string why;
      std::optional<art::Image> img = ui_art::DrawPicture(job.recipe, themes, &why);
      if (img && img->SavePng(out / job.file)) continue;
      std::lock_guard lock(report);
      std::cerr << packageFile.string() << ": " << name << "/" << job.item << ": "
                << (img ? "cannot write " + (out / job.file).string() : why) << "\n";
      failed = true;
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  return failed ? 1 : 0;
}
