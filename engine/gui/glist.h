#pragma once
// A list: a component that lays its children out in a column, a row or wrapping rows or
// columns, with gaps; items come from a pool by address (AddItemFromPool) and go back to
// it (RemoveChildToPool). numItems makes that many items and hands each to itemRenderer;
// a virtual list makes only the items in view and renders them as they scroll in. Its items
// share the default item's size, unless a one-column (one-row) list has itemSizeProvider:
// then item i is as tall (wide) as the provider says, asked again for every item at each
// layout change (SetNumItems, RefreshVirtualList, UpdateLayout, a gap or size change), and
// not while the list only scrolls. A tap on an item runs onClickItem (data: the item).
//
//   list->itemRenderer = [&](int i, GObject* item) { item->SetText(words[i]); };
//   list->itemSizeProvider = [&](int i) { return open[i] ? 600.0f : 100.0f; };  // optional
//   list->SetVirtual();
//   list->SetNumItems(int(words.size()));
//   list->ScrollToView(40);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui/gcomponent.h"

namespace engine {

class GList : public GComponent {
 public:
  GList();
  ~GList() override;
  ObjectType Type() const override { return ObjectType::List; }

  // [pool]
  // The address of the item that AddItemFromPool() and numItems make.
  const std::string& DefaultItem() const { return _defaultItem; }
  void SetDefaultItem(std::string url) { _defaultItem = std::move(url); }
  // An object of the address (default: the default item), from the pool or new; null
  // (logged) when the address is unknown.
  std::shared_ptr<GObject> GetFromPool(std::string_view url = {});
  void ReturnToPool(std::shared_ptr<GObject> object);
  GObject* AddItemFromPool(std::string_view url = {});
  void RemoveChildToPool(GObject* child);
  void RemoveChildToPoolAt(int index);
  void RemoveChildrenToPool(int begin = 0, int end = -1);

  // [items]
  std::function<void(int index, GObject* item)> itemRenderer;
  // Virtual one-column (one-row) lists: the height (width) of item i in the list's units,
  // negative taken as 0. The list places items by it and leaves the items' own sizes alone.
  std::function<float(int index)> itemSizeProvider;
  int NumItems() const;
  // Makes (or pools) items so there are count, then renders them (virtual: those in view).
  void SetNumItems(int count);
  void SetVirtual();
  bool IsVirtual() const { return _virtual; }
  // Renders the items again (virtual: those in view).
  void RefreshVirtualList();
  // The item shown for an index, or null (virtual: when not in view).
  GObject* GetItemAt(int index) const;
  int ItemIndexOf(const GObject* item) const;
  // Index of the first item in view.
  int GetFirstChildInView() const;
  // Scrolls so the item is in view (setFirst: at the top or left of the view).
  void ScrollToView(int index, bool ani = false, bool setFirst = false);
  // Resizes the list along its layout to fit the first itemCount items (at least minSize).
  void ResizeToFit(int itemCount = -1, float minSize = 0);

  // [layout]
  ListLayoutType Layout() const { return _layout; }
  void SetLayout(ListLayoutType layout);
  int LineGap() const { return _lineGap; }
  void SetLineGap(int gap);
  int ColumnGap() const { return _columnGap; }
  void SetColumnGap(int gap);
  bool FoldInvisibleItems() const { return _foldInvisible; }
  void SetFoldInvisibleItems(bool fold);
  AlignType Align() const { return _align; }
  void SetAlign(AlignType align);
  VertAlignType VerticalAlign() const { return _valign; }
  void SetVerticalAlign(VertAlignType valign);
  // Places the items now (done after every change; call after changing items' sizes).
  void UpdateLayout();

  EventListener onClickItem;

  Vec2 ContentSize() const override;
  void OnChildBoundsChanged() override;
  void Dispose() override;
  void Setup(const nlohmann::json& desc, const detail::BuildScope& scope) override;
  // [toolkit internals]
  void ItemClicked(GObject* item, EventContext& ctx);
  void OnScrolled();

 protected:
  void OnSizeChanged(Vec2 oldSize) override;

 private:
  std::string ResolveUrl(std::string_view url) const;
  Vec2 ItemSize();
  // Items per line of the virtual flow layouts.
  int PerLine(Vec2 itemSize) const;
  Vec2 VirtualPosition(int index, Vec2 itemSize) const;
  // True when the virtual items have sizes of their own (a provider and a one-line layout).
  bool HasItemSizes() const;
  // The items' starts and ends along the layout, asked anew of the provider when stale.
  void MeasureItems();
  // The item's rectangle in the list's content.
  Rect VirtualRect(int index, Vec2 itemSize);
  void UpdateVirtual(bool renderAll);
  void RenderItem(int index, GObject* item);

  std::string _defaultItem;
  ListLayoutType _layout = ListLayoutType::SingleColumn;
  int _lineGap = 0;
  int _columnGap = 0;
  bool _foldInvisible = false;
  AlignType _align = AlignType::Left;
  VertAlignType _valign = VertAlignType::Top;
  Vec2 _contentSize;
  std::map<std::string, std::vector<std::shared_ptr<GObject>>, std::less<>> _pool;
  bool _virtual = false;
  int _numItems = 0;
  Vec2 _itemSize;
  std::unordered_map<int, GObject*> _shown;  // virtual: index to child
  std::vector<float> _itemStart, _itemEnd;    // virtual with item sizes: along the layout
  bool _measureStale = true;
  bool _layingOut = false;
};

}  // namespace engine
