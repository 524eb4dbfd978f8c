// Lists: the item pool, items and virtual items, scrolling to an item, fitting, and the
// layouts.
// Index: [pool] [items] [layout]
#include "engine/gui/glist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gui/package_build.h"
#include "engine/gui/package_item.h"
#include "engine/gui/scroll_pane.h"
#include "engine/gui/ui_package.h"

namespace engine {

namespace {

// Places an object by its top-left corner whatever its pivot.
void PlaceTopLeft(GObject& o, Vec2 topLeft) {
  // With the pivot as anchor, the object's position is where its pivot lies, so the target moves
  // by the pivot's share of the size: a 96 wide object with pivot 0.5 gets x + 48.
  if (o.PivotAsAnchor()) topLeft += Vec2{o.Pivot().x * o.Width(), o.Pivot().y * o.Height()};
  o.SetXY(topLeft);
}

// Layouts reserve the scaled size, so an item at scale 2 takes twice its width and height.
Vec2 ShownSize(const GObject& o) { return {o.Width() * o.ScaleX(), o.Height() * o.ScaleY()}; }

// k is 0 for left or top, 1 for the middle, 2 for right or bottom: a room of 204 gives 0, 102 or
// 204. Content larger than the list leaves no room and stays at the start.
float AlignOffset(float room, int k) { return room > 0 ? room * 0.5f * static_cast<float>(k) : 0; }

}  // namespace

GList::GList() = default;
GList::~GList() = default;

// [pool]

std::string GList::ResolveUrl(std::string_view url) const {
  return url.empty() ? _defaultItem : std::string(url);
}

// Takes the object returned last, or builds one when none is pooled. Nothing is reset here: a
// reused object still has the name, text and other state of its former use, so the caller or
// itemRenderer must set what matters.
std::shared_ptr<GObject> GList::GetFromPool(std::string_view url) {
  std::string key = ResolveUrl(url);
  if (key.empty()) {
    LogError("UI: the list has no default item", _name);
    return nullptr;
  }
  auto it = _pool.find(key);
  if (it != _pool.end() && !it->second.empty()) {
    auto obj = std::move(it->second.back());
    it->second.pop_back();
    return obj;
  }
  auto obj = UIPackage::CreateObjectFromURL(key);
  if (!obj) LogError("UI: the list cannot make item " + key, _name);
  return obj;
}

void GList::ReturnToPool(std::shared_ptr<GObject> object) {
  // Null and disposed objects are dropped, so the pool takes in only objects that can be shown
  // again.
  if (!object || object->IsDisposed()) return;
  // The by-value parameter holds a reference, so the object outlives its removal from the parent.
  if (object->Parent()) object->Parent()->RemoveChild(object.get());
  _pool[object->ResourceURL()].push_back(std::move(object));
}

GObject* GList::AddItemFromPool(std::string_view url) {
  auto obj = GetFromPool(url);
  return obj ? AddChild(std::move(obj)) : nullptr;
}

void GList::RemoveChildToPool(GObject* child) {
  // The reference handed back by RemoveChild keeps the object alive between leaving the child list
  // and entering the pool.
  if (auto kept = RemoveChild(child)) ReturnToPool(std::move(kept));
}

void GList::RemoveChildToPoolAt(int index) { RemoveChildToPool(GetChildAt(index)); }

// Pools the children in [begin, end); a negative or too large end means up to the last child.
// Layout is held back meanwhile and runs once at the end.
void GList::RemoveChildrenToPool(int begin, int end) {
  int n = NumChildren();
  if (end < 0 || end > n) end = n;
  begin = std::max(0, begin);
  bool was = _layingOut;
  _layingOut = true;
  // Goes backwards so that a removal doesn't shift the indexes still to be visited.
  for (int i = end - 1; i >= begin; --i) RemoveChildToPoolAt(i);
  _layingOut = was;
  if (_virtual) _shown.clear();
  UpdateLayout();
}

// [items]

int GList::NumItems() const { return _virtual ? _numItems : NumChildren(); }

void GList::RenderItem(int index, GObject* item) {
  if (itemRenderer && item) itemRenderer(index, item);
}

void GList::SetNumItems(int count) {
  count = std::max(0, count);
  if (_virtual) {
    _numItems = count;
    // The provider may answer differently for the new items, and an unchanged count alone would
    // not trigger a new measurement.
    _measureStale = true;
    UpdateVirtual(true);
    return;
  }
  bool was = _layingOut;
  _layingOut = true;
  // A failed creation must end the loop, since the child count would otherwise never reach the
  // target.
  while (NumChildren() < count)
    if (!AddItemFromPool()) break;
  while (NumChildren() > count) RemoveChildToPoolAt(NumChildren() - 1);
  _layingOut = was;
  // Rendering comes after the flag is restored and before the final layout, so sizes changed by
  // itemRenderer are taken into account.
  for (int i = 0; i < NumChildren(); ++i) RenderItem(i, GetChildAt(i));
  UpdateLayout();
}

void GList::SetVirtual() {
  if (_virtual) return;
  if (!GetScrollPane()) {
    bool horizontal = _layout == ListLayoutType::SingleRow || _layout == ListLayoutType::FlowVertical;
    SetOverflow(OverflowType::Scroll, horizontal ? ScrollType::Horizontal : ScrollType::Vertical);
  }
  // Must run before _virtual is set, so that the children leave as ordinary ones. They wait in the
  // pool for the virtual list to reuse.
  RemoveChildrenToPool();
  _virtual = true;
  _numItems = 0;
  _itemSize = {};
}

void GList::RefreshVirtualList() {
  // Set for both modes. An ordinary list then passes its own child count, which adds and removes
  // nothing and just renders each child again.
  _measureStale = true;
  if (_virtual)
    UpdateVirtual(true);
  else
    SetNumItems(NumChildren());
}

GObject* GList::GetItemAt(int index) const {
  if (!_virtual) return GetChildAt(index);
  // _shown holds plain pointers to objects owned by the child list, so an entry must go whenever
  // its child is removed.
  auto it = _shown.find(index);
  return it == _shown.end() ? nullptr : it->second;
}

int GList::ItemIndexOf(const GObject* item) const {
  if (!_virtual) return GetChildIndex(item);
  for (const auto& [i, o] : _shown)
    if (o == item) return i;
  return -1;
}

// Measures the default item once by borrowing one from the pool, and keeps the result until
// SetVirtual clears it. The probe goes back, so the first item shown can reuse it. If no item can
// be made the size stays zero and the next call tries again.
Vec2 GList::ItemSize() {
  if (_itemSize.x > 0 || _itemSize.y > 0) return _itemSize;
  if (auto probe = GetFromPool()) {
    _itemSize = ShownSize(*probe);
    ReturnToPool(std::move(probe));
  }
  return _itemSize;
}

// n items need n sizes but only n - 1 gaps, so one gap is added to the room before dividing: width
// 220, gap 4 and items of 96 give 224 / 100, so 2. The result is at least 1 because callers divide
// by it.
int GList::PerLine(Vec2 item) const {
  if (_layout == ListLayoutType::FlowHorizontal)
    return std::max(1, static_cast<int>(std::floor((_size.x + _columnGap) / std::max(1.0f, item.x + _columnGap))));
  if (_layout == ListLayoutType::FlowVertical)
    return std::max(1, static_cast<int>(std::floor((_size.y + _lineGap) / std::max(1.0f, item.y + _lineGap))));
  return 1;
}

// Position on a uniform grid, without looking at any object. With 3 items a row, size 96 and no
// gaps, index 4 is column 1 of row 1, at (96, 96).
Vec2 GList::VirtualPosition(int index, Vec2 item) const {
  float stepX = item.x + static_cast<float>(_columnGap), stepY = item.y + static_cast<float>(_lineGap);
  int per = PerLine(item);
  switch (_layout) {
    case ListLayoutType::SingleColumn: return {0, static_cast<float>(index) * stepY};
    case ListLayoutType::SingleRow: return {static_cast<float>(index) * stepX, 0};
    case ListLayoutType::FlowHorizontal:
      return {static_cast<float>(index % per) * stepX, static_cast<float>(index / per) * stepY};
    case ListLayoutType::FlowVertical:
      return {static_cast<float>(index / per) * stepX, static_cast<float>(index % per) * stepY};
  }
  return {};
}

bool GList::HasItemSizes() const {
  return itemSizeProvider && (_layout == ListLayoutType::SingleColumn || _layout == ListLayoutType::SingleRow);
}

void GList::MeasureItems() {
  // The size check catches a changed count even when nothing marked the measurements stale. While
  // scrolling neither holds, so the provider isn't called.
  if (!_measureStale && _itemStart.size() == static_cast<size_t>(_numItems)) return;
  const float gap = static_cast<float>(_layout == ListLayoutType::SingleColumn ? _lineGap : _columnGap);
  _itemStart.resize(static_cast<size_t>(_numItems));
  _itemEnd.resize(static_cast<size_t>(_numItems));
  float at = 0;
  for (int i = 0; i < _numItems; ++i) {
    // Heights 300, 50, 50 with gap 10 give starts 0, 310, 370 and ends 300, 360, 420. With gaps of
    // zero or more both arrays ascend, which the binary searches in UpdateVirtual rely on.
    const float length = std::max(0.0f, itemSizeProvider(i));
    _itemStart[static_cast<size_t>(i)] = at;
    _itemEnd[static_cast<size_t>(i)] = at + length;
    at += length + gap;
  }
  _measureStale = false;
}

// The index must be within the item count: the measured arrays are read without a check.
Rect GList::VirtualRect(int index, Vec2 item) {
  if (!HasItemSizes()) {
    Vec2 p = VirtualPosition(index, item);
    return {p.x, p.y, item.x, item.y};
  }
  MeasureItems();
  const float start = _itemStart[static_cast<size_t>(index)], length = _itemEnd[static_cast<size_t>(index)] - start;
  return _layout == ListLayoutType::SingleColumn ? Rect{0, start, item.x, length} : Rect{start, 0, length, item.y};
}

// Works out the content size from the item count, clamps the scroll position, finds the range of
// indexes in view, pools the items outside it and places those inside. Items already shown keep
// their objects; they are rendered again only with renderAll.
void GList::UpdateVirtual(bool renderAll) {
  Vec2 item = ItemSize();
  const bool sized = HasItemSizes();
  if (sized) MeasureItems();
  int per = PerLine(item);
  // Rounds up, so a partly filled last line counts: 30 items at 3 a line make 10 lines, 31 make
  // 11.
  int lines = (_numItems + per - 1) / per;
  bool vertical = _layout == ListLayoutType::SingleColumn || _layout == ListLayoutType::FlowHorizontal;
  float step = vertical ? item.y + static_cast<float>(_lineGap) : item.x + static_cast<float>(_columnGap);
  float across = vertical ? item.x * static_cast<float>(per) + static_cast<float>(_columnGap * (per - 1))
                          : item.y * static_cast<float>(per) + static_cast<float>(_lineGap * (per - 1));
  // The last line has no gap after it: 1000 items of 96 with gap 4 are 1000 * 100 - 4 long.
  float along = lines > 0 ? step * static_cast<float>(lines) - (vertical ? _lineGap : _columnGap) : 0;
  if (sized) along = _numItems > 0 ? _itemEnd.back() : 0;
  // Stored before the clamp below, so that ContentSize() already reports the new extent when the
  // pane limits its position.
  _contentSize = vertical ? Vec2{across, along} : Vec2{along, across};

  bool was = _layingOut;
  _layingOut = true;
  ScrollPane* pane = GetScrollPane();
  if (pane) pane->Clamp();  // may call back OnScrolled: guarded by _layingOut
  // Read only after the clamp. When the count drops from 999 to 7 the content shrinks to 1160, and
  // a 400 view must start from 760, not from the old position.
  Vec2 pos = pane ? pane->Pos() : Vec2{};
  float viewStart = vertical ? pos.y : pos.x;
  float viewLength = vertical ? _size.y : _size.x;
  // This empty range stands when there are no items or no step: everything shown is then pooled
  // and nothing is made.
  int first = 0, last = -1;
  if (sized) {
    // The first item ending below the view's start, the last one starting above its end.
    first = static_cast<int>(std::upper_bound(_itemEnd.begin(), _itemEnd.end(), viewStart) - _itemEnd.begin());
    // With the sizes above and a view from 305 to 705, the first end beyond 305 is item 1's 360,
    // and the last start before 705 is item 3's 430, so items 1 to 3 show. Items that merely touch
    // an edge are left out.
    last = static_cast<int>(std::lower_bound(_itemStart.begin(), _itemStart.end(), viewStart + viewLength) -
                            _itemStart.begin()) - 1;
  } else if (_numItems > 0 && step > 0) {
    int firstLine = std::max(0, static_cast<int>(std::floor(viewStart / step)));
    int lastLine = std::min(lines - 1, static_cast<int>(std::floor((viewStart + viewLength - 0.01f) / step)));
    first = firstLine * per;
    // The last line may be partly filled, so its end is limited to the last item.
    last = std::min(_numItems - 1, (lastLine + 1) * per - 1);
  }
  // Items that left the view go back to the pool; the ones still in view stay as they are.
  for (auto it = _shown.begin(); it != _shown.end();) {
    if (it->first < first || it->first > last) {
      // Pooling comes before the loop that adds items, so objects leaving the view are reused for
      // those coming in.
      RemoveChildToPool(it->second);
      it = _shown.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    auto it = _shown.find(i);
    GObject* obj = nullptr;
    bool fresh = it == _shown.end();
    if (fresh) {
      obj = AddItemFromPool();
      // The remaining indexes would ask for the same default item, so there is no point in going
      // on.
      if (!obj) break;
      _shown[i] = obj;
    } else {
      obj = it->second;
    }
    Rect at = VirtualRect(i, item);
    PlaceTopLeft(*obj, {at.x, at.y});
    // A fresh item may be a recycled object still showing another index, so it must be rendered
    // even when only scrolling.
    if (fresh || renderAll) RenderItem(i, obj);
  }
  _layingOut = was;
}

void GList::OnScrolled() {
  // Clamping inside UpdateVirtual can call back here; the flag stops it from starting a second
  // pass while _shown is being changed.
  if (_virtual && !_layingOut) UpdateVirtual(false);
}

int GList::GetFirstChildInView() const {
  ScrollPane* pane = GetScrollPane();
  Vec2 pos = pane ? pane->Pos() : Vec2{};
  if (_virtual) {
    int best = -1;
    for (const auto& [i, o] : _shown) {
      bool in = o->Y() + o->Height() > pos.y && o->X() + o->Width() > pos.x;
      // _shown is unordered, so the smallest index in view has to be searched for.
      if (in && (best < 0 || i < best)) best = i;
    }
    return best;
  }
  for (int i = 0; i < NumChildren(); ++i) {
    GObject* o = GetChildAt(i);
    if (o->IsShown() && o->Y() + o->Height() > pos.y && o->X() + o->Width() > pos.x) return i;
  }
  return -1;
}

void GList::ScrollToView(int index, bool ani, bool setFirst) {
  ScrollPane* pane = GetScrollPane();
  if (!pane) return;
  if (index < 0 || index >= NumItems()) {
    LogWarning("UI: the list has no item " + std::to_string(index), _name);
    return;
  }
  Rect rect;
  if (_virtual) {
    // Computed rather than read from an object, because an item out of view has none.
    rect = VirtualRect(index, ItemSize());
  } else {
    // Brings positions up to date first, so the rectangle doesn't come from an older layout.
    UpdateLayout();
    GObject* o = GetChildAt(index);
    Vec2 s = ShownSize(*o);
    rect = {o->X(), o->Y(), s.x, s.y};
  }
  pane->ScrollToView(rect, ani, setFirst);
}

void GList::ResizeToFit(int itemCount, float minSize) {
  UpdateLayout();
  int n = NumItems();
  if (itemCount < 0 || itemCount > n) itemCount = n;
  bool vertical = _layout == ListLayoutType::SingleColumn || _layout == ListLayoutType::FlowHorizontal;
  float extent = 0;
  if (_virtual) {
    Vec2 item = ItemSize();
    for (int i = 0; i < itemCount; ++i) {
      // Uses computed rectangles, so items out of view count too: with heights 300, 50, 50, 300
      // and gap 10, four items reach 430 + 300 = 730.
      Rect r = VirtualRect(i, item);
      extent = std::max(extent, vertical ? r.yMax() : r.xMax());
    }
  } else {
    int counted = 0;
    for (int i = 0; i < NumChildren() && counted < itemCount; ++i) {
      GObject* o = GetChildAt(i);
      // Folded items take no room, so they don't use up itemCount either.
      if (_foldInvisible && !o->IsShown()) continue;
      ++counted;
      Vec2 s = ShownSize(*o);
      extent = std::max(extent, vertical ? o->Y() + s.y : o->X() + s.x);
    }
  }
  extent = std::max(extent, minSize);
  if (vertical)
    SetHeight(extent);
  else
    SetWidth(extent);
}

// [layout]

void GList::SetLayout(ListLayoutType layout) {
  _layout = layout;
  UpdateLayout();
}
void GList::SetLineGap(int gap) {
  _lineGap = gap;
  UpdateLayout();
}
void GList::SetColumnGap(int gap) {
  _columnGap = gap;
  UpdateLayout();
}
void GList::SetFoldInvisibleItems(bool fold) {
  _foldInvisible = fold;
  UpdateLayout();
}
void GList::SetAlign(AlignType align) {
  _align = align;
  UpdateLayout();
}
void GList::SetVerticalAlign(VertAlignType valign) {
  _valign = valign;
  UpdateLayout();
}

void GList::OnChildBoundsChanged() {
  // Placing children can report changed bounds back to the list; without the check the layout
  // would restart itself.
  if (!_layingOut) UpdateLayout();
  GComponent::OnChildBoundsChanged();
}

void GList::UpdateLayout() {
  // Set before the early return, so a request made during a layout still makes the next
  // measurement ask the provider.
  _measureStale = true;
  if (_layingOut) return;
  if (_virtual) {
    UpdateVirtual(false);
    return;
  }
  _layingOut = true;
  // Placement takes two passes: alignment needs the extent of the whole content, which is known
  // only after every item has a provisional position.
  struct Placed {
    GObject* o;
    Vec2 at;
    Vec2 size;
  };
  std::vector<Placed> placed;
  float x = 0, y = 0, lineSize = 0;
  for (const auto& child : _children) {
    GObject* o = child.get();
    // Groups get no place of their own and add nothing to the content size.
    if (o->Type() == ObjectType::Group) continue;
    if (_foldInvisible && !o->IsShown()) continue;
    Vec2 s = ShownSize(*o);
    switch (_layout) {
      case ListLayoutType::SingleColumn:
        placed.push_back({o, {0, y}, s});
        y += s.y + static_cast<float>(_lineGap);
        break;
      case ListLayoutType::SingleRow:
        placed.push_back({o, {x, 0}, s});
        x += s.x + static_cast<float>(_columnGap);
        break;
      case ListLayoutType::FlowHorizontal:
        // Wraps when the item would pass the edge, with half a unit of tolerance for rounding. In
        // a 220 wide list with gap 4, the third 96 item would end at 296 and moves down. The x > 0
        // test keeps an item wider than the list from wrapping off an empty line.
        if (x > 0 && x + s.x > _size.x + 0.5f) {
          x = 0;
          y += lineSize + static_cast<float>(_lineGap);
          lineSize = 0;
        }
        placed.push_back({o, {x, y}, s});
        x += s.x + static_cast<float>(_columnGap);
        // The next line starts below the tallest item of this one.
        lineSize = std::max(lineSize, s.y);
        break;
      case ListLayoutType::FlowVertical:
        if (y > 0 && y + s.y > _size.y + 0.5f) {
          y = 0;
          x += lineSize + static_cast<float>(_columnGap);
          lineSize = 0;
        }
        placed.push_back({o, {x, y}, s});
        y += s.y + static_cast<float>(_lineGap);
        lineSize = std::max(lineSize, s.x);
        break;
    }
  }
  Vec2 content;
  for (const Placed& p : placed) {
    // Taken from the items' ends, so the gap added after the last item isn't part of the content.
    content.x = std::max(content.x, p.at.x + p.size.x);
    content.y = std::max(content.y, p.at.y + p.size.y);
  }
  _contentSize = content;
  int h = _align == AlignType::Center ? 1 : _align == AlignType::Right ? 2 : 0;
  int v = _valign == VertAlignType::Middle ? 1 : _valign == VertAlignType::Bottom ? 2 : 0;
  Vec2 shift{AlignOffset(_size.x - content.x, h), AlignOffset(_size.y - content.y, v)};
  for (const Placed& p : placed) {
    Vec2 at = p.at + shift;
    // In one column or row, each item sits by the alignment across the layout.
    if (_layout == ListLayoutType::SingleColumn) at.x = AlignOffset(std::max(_size.x, content.x) - p.size.x, h);
    // Replaces the shared shift on this axis: each item is aligned by its own size within the
    // larger of list and content. In the column case, a centered 96 item in a 300 list gets x =
    // 102.
    if (_layout == ListLayoutType::SingleRow) at.y = AlignOffset(std::max(_size.y, content.y) - p.size.y, v);
    PlaceTopLeft(*p.o, at);
  }
  _layingOut = false;
  // The content may have become shorter, leaving the old scroll position out of range.
  if (ScrollPane* pane = GetScrollPane()) pane->Clamp();
}

Vec2 GList::ContentSize() const { return _contentSize; }

void GList::OnSizeChanged(Vec2 oldSize) {
  GComponent::OnSizeChanged(oldSize);
  UpdateLayout();
}

void GList::Dispose() {
  if (IsDisposed()) return;
  // Pooled objects have no parent, so disposing the children doesn't reach them.
  for (auto& [url, objects] : _pool)
    for (auto& o : objects) o->Dispose();
  _pool.clear();
  _shown.clear();
  // Dropping the callbacks releases whatever they captured, which could otherwise keep objects
  // alive.
  itemRenderer = nullptr;
  itemSizeProvider = nullptr;
  onClickItem.Clear();
  GComponent::Dispose();
}

// Sends a new context with the list as sender and the item as data, carrying over the initiator
// and input event and leaving the source context unchanged.
void GList::ItemClicked(GObject* item, EventContext& source) {
  EventContext ctx;
  ctx.sender = this;
  ctx.initiator = source.initiator;
  ctx.type = "onClickItem";
  ctx.inputEvent = source.inputEvent;
  ctx.data = item;
  onClickItem.Call(ctx);
}

void GList::Setup(const nlohmann::json& desc, const detail::BuildScope& scope) {
  std::string layout = detail::JsonString(desc, "layout", "column", &scope);
  // The fields are set directly instead of through the setters, which would each run a layout; one
  // layout at the end covers them all.
  _layout = layout == "row"     ? ListLayoutType::SingleRow
            : layout == "flowH" ? ListLayoutType::FlowHorizontal
            : layout == "flowV" ? ListLayoutType::FlowVertical
                                : ListLayoutType::SingleColumn;
  if (layout != "row" && layout != "flowH" && layout != "flowV" && layout != "column") scope.Warn("unknown layout " + layout);
  _lineGap = detail::JsonInt(desc, "lineGap", 0, &scope);
  _columnGap = detail::JsonInt(desc, "columnGap", 0, &scope);
  _foldInvisible = detail::JsonBool(desc, "foldInvisibleItems", false, &scope);
  std::string align = detail::JsonString(desc, "align", "left", &scope);
  _align = align == "center" ? AlignType::Center : align == "right" ? AlignType::Right : AlignType::Left;
  std::string valign = detail::JsonString(desc, "valign", "top", &scope);
  _valign = valign == "middle" ? VertAlignType::Middle : valign == "bottom" ? VertAlignType::Bottom : VertAlignType::Top;
  // Turns a reference into an item's address, or an empty string when it is missing or unresolved.
  // For an entry in items, empty means the default item, so _defaultItem must be set before they
  // are built.
  auto resolve = [&](const std::string& ref) -> std::string {
    if (ref.empty()) return {};
    const PackageItem* item = scope.Resolve(ref);
    return item ? item->URL() : std::string();
  };
  _defaultItem = resolve(detail::JsonString(desc, "defaultItem", {}, &scope));
  // Rows and column-wise flows grow sideways, so they scroll horizontally unless the description
  // says otherwise.
  bool horizontal = _layout == ListLayoutType::SingleRow || _layout == ListLayoutType::FlowVertical;
  std::string overflow = detail::JsonString(desc, "overflow", "visible", &scope);
  std::string scroll = detail::JsonString(desc, "scroll", horizontal ? "horizontal" : "vertical", &scope);
  ScrollType scrollType = scroll == "horizontal" ? ScrollType::Horizontal
                          : scroll == "both"     ? ScrollType::Both
                                                 : ScrollType::Vertical;
  if (overflow == "hidden")
    SetOverflow(OverflowType::Hidden);
  else if (overflow == "scroll")
    SetOverflow(OverflowType::Scroll, scrollType);
  if (auto items = desc.find("items"); items != desc.end() && items->is_array()) {
    _layingOut = true;
    for (const auto& itemDesc : *items) {
      if (!itemDesc.is_object()) continue;
      std::string url = resolve(detail::JsonString(itemDesc, "src", {}, &scope));
      GObject* obj = AddItemFromPool(url);
      if (!obj) continue;
      // Only keys that are present are applied; without them the item keeps the name, title and
      // icon it came with.
      if (itemDesc.contains("name")) obj->SetName(detail::JsonString(itemDesc, "name", {}, &scope));
      if (itemDesc.contains("title")) obj->SetText(detail::JsonString(itemDesc, "title", {}, &scope));
      if (itemDesc.contains("icon")) obj->SetIcon(detail::JsonString(itemDesc, "icon", {}, &scope));
    }
    _layingOut = false;
  }
  UpdateLayout();
}

}  // namespace engine
