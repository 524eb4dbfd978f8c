// art_builder: draws the game's scene textures, icons, particle sprites and puzzle pictures.
//
//   art_builder --themes content/tables/ThemeConfig.json --photos content/words/photos.txt
//               --out <staging>/Assets/AssetBundle
//
// Writes, under --out:
//   Texture/t{n}_block.png     every block number of the theme table (normal, pressed, hint, answer)
//   Texture/Shadow.png, Texture/BottomA.png, Texture/BottomB.png
//   Texture/bg/t{bgid}.png     every background number of the theme table
//   Texture/Icon/<icon>.png    coin, cash, life, the four props, settings, shop
//   Texture/Figure/parrot.png  the parrot hint's figure
//   Eff/Texture/<sprite>.png   particle sprites
//   Texture/Scene/<piece>.png  moving pieces of the theme backgrounds
//   Photo/<picture>.png        every picture puzzle of the photo list
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/art_pieces.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: art_builder --themes ThemeConfig.json --photos photos.txt --out <asset root>\n";
  return 2;
}

struct Block {
  art::Rgba face;
  art::BlockState state;
  int theme;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path themesFile, photosFile, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--themes"))
      themesFile = argv[i + 1];
    else if (!std::strcmp(argv[i], "--photos"))
      photosFile = argv[i + 1];
    else if (!std::strcmp(argv[i], "--out"))
      out = argv[i + 1];
    else
      return Usage();
  }
  if (themesFile.empty() || photosFile.empty() || out.empty()) return Usage();

  std::string error;
  auto rows = art::LoadThemeRows(themesFile, &error);
  if (!rows) {
    std::cerr << "art_builder: " << error << "\n";
    return 1;
  }
  auto photos = art::LoadPhotoList(photosFile, &error);
  if (!photos) {
    std::cerr << "art_builder: " << error << "\n";
    return 1;
  }

  // Pictures are independent: they are drawn on every core.
  std::vector<std::pair<fs::path, std::function<art::Image()>>> jobs;
  auto save = [&](std::function<art::Image()> draw, const fs::path& rel) {
    jobs.emplace_back(rel, std::move(draw));
  };

  // Blocks by number: rows that share a number share its picture; a number that two rows give
  // different colours keeps the first row's, with a warning.
  std::map<int, Block> blocks;
  auto addBlock = [&](int number, art::Rgba face, art::BlockState state, int theme) {
    auto [it, added] = blocks.emplace(number, Block{face, state, theme});
    const art::Rgba& had = it->second.face;
    if (!added && (had.r != face.r || had.g != face.g || had.b != face.b || it->second.state != state)) {
      std::cerr << "art_builder: warning: block " << number << " of theme " << theme << " differs from theme "
                << it->second.theme << "'s; the first is drawn\n";
    }
  };
  std::map<int, const art::ThemeRow*> backgrounds;
  for (const art::ThemeRow& row : *rows) {
    addBlock(row.blockNormal, art::NormalTileFace(row), art::BlockState::Normal, row.id);
    addBlock(row.blockPress, row.palette.pressed, art::BlockState::Pressed, row.id);
    addBlock(row.blockTip, row.palette.hint, art::BlockState::Hint, row.id);
    addBlock(row.answer, row.palette.answer, art::BlockState::Answer, row.id);
    backgrounds.emplace(row.bgid, &row);
  }
  for (const auto& [number, block] : blocks)
    save([block] { return art::DrawBlock(block.face, block.state); },
         "Texture/t" + std::to_string(number) + "_block.png");
  save(art::DrawColumnShadow, "Texture/Shadow.png");
  save(art::DrawBottomA, "Texture/BottomA.png");
  save(art::DrawBottomB, "Texture/BottomB.png");
  for (const auto& [bgid, row] : backgrounds)
    save([row] { return art::DrawBackground(*row); }, "Texture/bg/t" + std::to_string(bgid) + ".png");

  for (const art::IconInfo& icon : art::Icons())
    save([icon] { return art::DrawIcon(icon.icon); }, fs::path("Texture/Icon") / icon.file);
  save(art::DrawParrotFigure, "Texture/Figure/parrot.png");
  for (const art::ParticleSprite& sprite : art::ParticleSprites())
    save([sprite] { return art::DrawParticleSprite(sprite.file, sprite.size); },
         fs::path("Eff/Texture") / sprite.file);

  for (const art::ScenePiece& piece : art::ScenePieces()) save(piece.draw, fs::path("Texture/Scene") / piece.file);

  const auto drawn = art::PhotoThemes();
  for (const art::PhotoEntry& photo : *photos) {
    if (std::find(drawn.begin(), drawn.end(), photo.theme) == drawn.end())
      std::cerr << "art_builder: warning: no picture for the theme \"" << photo.theme << "\" of "
                << photo.picture << "; a plain still life is drawn\n";
    save([photo] { return art::DrawPhoto(photo); }, fs::path("Photo") / photo.picture);
  }

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logLock;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const fs::path path = out / jobs[i].first;
      if (!jobs[i].second().SavePng(path)) {
        std::lock_guard<std::mutex> lock(logLock);
        std::cerr << "art_builder: cannot write " << path.string() << ": " << SDL_GetError() << "\n";
        ++failures;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  return failures == 0 ? 0 : 1;
}
