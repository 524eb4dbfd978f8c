#pragma once
// Shows content by address: a package image or component ("ui://..."), or a PNG by asset
// path ("Assets/AssetBundle/..."), fitted into the loader's box by its fill mode and
// alignment. A texture can also be given directly.
#include <memory>
#include <string>

#include "engine/gui/gobject.h"
#include "engine/render/texture.h"

namespace engine {

class GComponent;

class GLoader : public GObject {
 public:
  GLoader();
  ~GLoader() override;
  ObjectType Type() const override { return ObjectType::Loader; }

  const std::string& Url() const { return _url; }
  // An unknown "ui://" address is logged and shows nothing.
  void SetUrl(std::string url);
  std::string Icon() const override { return _url; }
  void SetIcon(std::string url) override { SetUrl(std::move(url)); }
  // Shows a texture (its owner keeps it alive); clears the url.
  void SetTexture(Texture texture);

  LoaderFillType Fill() const { return _fill; }
  void SetFill(LoaderFillType fill) { _fill = fill; }
  AlignType Align() const { return _align; }
  void SetAlign(AlignType align) { _align = align; }
  VertAlignType VerticalAlign() const { return _valign; }
  void SetVerticalAlign(VertAlignType valign) { _valign = valign; }
  // The loader takes its content's size (package items).
  bool AutoSize() const { return _autoSize; }
  void SetAutoSize(bool autoSize);
  Color GetColor() const override { return _color; }
  void SetColor(Color color) override { _color = color; }

  // The component shown for a component address, or null.
  GComponent* Component() const { return _component.get(); }
  // The image item shown, or null.
  const PackageItem* ImageItem() const { return _image; }

  void Dispose() override;
  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  void Draw(detail::DrawContext& ctx) override;

 private:
  void ClearContent();
  // The content's rectangle in the loader's space for a content size.
  Rect ContentRect(Vec2 contentSize) const;

  std::string _url;
  const PackageItem* _image = nullptr;
  std::shared_ptr<GComponent> _component;
  Texture _texture;
  bool _assetPath = false;
  LoaderFillType _fill = LoaderFillType::None;
  AlignType _align = AlignType::Left;
  VertAlignType _valign = VertAlignType::Top;
  bool _autoSize = false;
  Color _color = Color::White();
};

}  // namespace engine
