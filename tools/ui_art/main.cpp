// ui_art_builder: draws the pictures of one UI package from the recipes of its image items
// (tools/ui_art/ui_picture.h), or the window screens' theme backgrounds.
//
//   ui_art_builder --package content/ui/PkgCommon/PkgCommon_fui.bytes
//                  --themes content/tables/ThemeConfig.json --out <staging>/Assets/AssetBundle/UI/PkgCommon
//   ui_art_builder --backgrounds --themes content/tables/ThemeConfig.json
//                  --out <staging>/Assets/AssetBundle/Texture
//
// With --package, every image item must carry a recipe; its picture is written to --out
// under the item's file name. With --backgrounds, "BackGround{bgid}.png" is written for the
// background number of every theme row. A package that cannot be read, an item without a
// recipe or a recipe that fails is reported and the tool fails, so the build stops at the fault.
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
  std::cerr << "usage: ui_art_builder --package <Pkg>_fui.bytes --themes ThemeConfig.json --out <folder>\n"
               "       ui_art_builder --backgrounds --themes ThemeConfig.json --out <folder>\n";
  return 2;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == ".." || !name.ends_with(".png")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
  });
}

struct Job {
  std::string what;  // "PkgCommon/icon_coin", for messages
  std::string file;
  json recipe;
};

// The image items of a package as jobs; false (reported) when the package cannot be read, or
// an item has no recipe, no plain file name or the file of another item.
bool ReadPackageJobs(const fs::path& packageFile, std::vector<Job>& jobs) {
  std::optional<std::string> text = engine::ReadFile(packageFile);
  json package = text ? json::parse(*text, nullptr, false) : json();
  if (!package.is_object() || !package.contains("items") || !package["items"].is_array()) {
    std::cerr << "ui_art_builder: " << packageFile.string() << " is not a UI package\n";
    return false;
  }
  const std::string name = package.value("name", std::string("?"));
  bool ok = true;
  for (const json& item : package["items"]) {
    if (!item.is_object() || item.value("type", std::string()) != "image") continue;
    Job job{name + "/" + item.value("name", std::string()), item.value("file", std::string()),
            item.value("art", json())};
    const std::string where = packageFile.string() + ": " + job.what;
    if (!PlainFileName(job.file)) {
      std::cerr << where << ": file \"" << job.file << "\" is not a plain .png name\n";
      ok = false;
    } else if (!job.recipe.is_object()) {
      std::cerr << where << ": the image has no \"art\" recipe\n";
      ok = false;
    } else if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.file == job.file; })) {
      std::cerr << where << ": file \"" << job.file << "\" is another image's too\n";
      ok = false;
    } else {
      jobs.push_back(std::move(job));
    }
  }
  return ok;
}

// Draws every job into out, on every core; false (reported) when one fails.
bool DrawAll(const std::vector<Job>& jobs, const ui_art::ThemeTable& themes, const fs::path& out,
             const std::string& source) {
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
      std::cerr << source << ": " << job.what << ": " << (img ? "cannot write " + (out / job.file).string() : why)
                << "\n";
      failed = true;
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  return !failed;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path packageFile, themesFile, out;
  bool backgrounds = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--backgrounds")) {
      backgrounds = true;
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--package")) {
      packageFile = argv[++i];
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--themes")) {
      themesFile = argv[++i];
    } else if (i + 1 < argc && !std::strcmp(argv[i], "--out")) {
      out = argv[++i];
    } else {
      return Usage();
    }
  }
  if (backgrounds == !packageFile.empty() || themesFile.empty() || out.empty()) return Usage();

  std::string error;
  auto rows = art::LoadThemeRows(themesFile, &error);
  if (!rows) {
    std::cerr << "ui_art_builder: " << error << "\n";
    return 1;
  }
  std::vector<Job> jobs;
  if (backgrounds) {
    for (const art::ThemeRow& row : *rows) {
      std::string file = "BackGround" + std::to_string(row.bgid) + ".png";
      if (std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.file == file; }))
        jobs.push_back({"theme " + std::to_string(row.id), file, json{{"draw", "background"}, {"theme", row.id}}});
    }
  } else if (!ReadPackageJobs(packageFile, jobs)) {
    return 1;
  }
  const ui_art::ThemeTable themes(std::move(*rows));
  return DrawAll(jobs, themes, out, backgrounds ? themesFile.string() : packageFile.string()) ? 0 : 1;
}
