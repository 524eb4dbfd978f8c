// Building a component from its package item: controllers, children (with their common
// fields, their kind's fields and, for components, their own items), groups, relations,
// gears and transitions, then the kind's extension and the class's OnConstruct.
#include <map>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gear.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/package_build.h"
#include "engine/gui/package_item.h"
#include "engine/gui/scroll_pane.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/gui/ui_package.h"

namespace engine {

namespace {

using nlohmann::json;
using detail::BuildScope;

// Caps how deeply BuildChild may nest ConstructFromItem calls. The running count lives in the
// GuiContext, so it spans the whole recursion: an item that holds itself stops here with a warning
// instead of exhausting the stack.
constexpr int kMaxBuildDepth = 32;

// Matches the exact, case-sensitive name. On failure out keeps its old value, so callers must look
// at the result before they use it.
bool ParseObjectType(std::string_view name, ObjectType& out) {
  static constexpr std::pair<std::string_view, ObjectType> kNames[] = {
      {"component", ObjectType::Component}, {"button", ObjectType::Button},     {"label", ObjectType::Label},
      {"progressBar", ObjectType::ProgressBar}, {"list", ObjectType::List},     {"image", ObjectType::Image},
      {"loader", ObjectType::Loader},       {"text", ObjectType::Text},         {"richtext", ObjectType::RichText},
      {"input", ObjectType::Input},         {"graph", ObjectType::Graph},       {"group", ObjectType::Group},
  };
  for (const auto& [n, t] : kNames) {
    if (n == name) {
      out = t;
      return true;
    }
  }
  return false;
}

bool IsTextKind(ObjectType t) { return t == ObjectType::Text || t == ObjectType::RichText || t == ObjectType::Input; }

// The size of a child that has neither a size field nor an item to take one from.
Vec2 DefaultSize(ObjectType t) {
  if (t == ObjectType::Text || t == ObjectType::RichText || t == ObjectType::Input) return {100, 40};
  return {100, 100};
}

// As with ParseObjectType, out is written only on success; ConstructFromItem passes in an
// uninitialised variable and relies on the result.
bool ParseRelation(std::string_view name, RelationType& out) {
  static constexpr std::pair<std::string_view, RelationType> kNames[] = {
      {"width", RelationType::Width},           {"height", RelationType::Height},
      {"size", RelationType::Size},             {"leftLeft", RelationType::LeftLeft},
      {"centerCenter", RelationType::CenterCenter}, {"rightRight", RelationType::RightRight},
      {"topTop", RelationType::TopTop},         {"middleMiddle", RelationType::MiddleMiddle},
      {"bottomBottom", RelationType::BottomBottom},
  };
  for (const auto& [n, t] : kNames) {
    if (n == name) {
      out = t;
      return true;
    }
  }
  return false;
}

// Makes one child of a component from its description; null (logged) when it cannot be.
std::shared_ptr<GObject> BuildChild(const json& cd, BuildScope& scope) {
  std::string id = detail::JsonString(cd, "id", {}, &scope);
  scope.child = id;
  if (id.empty()) {
    scope.Warn("a child without an id is skipped");
    return nullptr;
  }
  std::string srcRef = detail::JsonString(cd, "src", {}, &scope);
  std::string typeName = detail::JsonString(cd, "type", {}, &scope);
  // A src that does not resolve drops the child even when a type is given; there is no falling
  // back to the type.
  const PackageItem* src = srcRef.empty() ? nullptr : scope.Resolve(srcRef);
  if (!srcRef.empty() && !src) return nullptr;
  ObjectType type = ObjectType::Component;
  bool typed = !typeName.empty() && ParseObjectType(typeName, type);
  if (!typeName.empty() && !typed) {
    scope.Warn("unknown kind " + typeName + "; the child is skipped");
    return nullptr;
  }
  if (src) {
    // An image item makes an image whatever its objectType says; other items name their own kind.
    // When type and src disagree the item wins: type "button" with the src of a label item warns
    // and builds the label.
    ObjectType fromItem = src->type == PackageItemType::Image ? ObjectType::Image : src->objectType;
    if (src->type == PackageItemType::Font) {
      scope.Warn("a font item cannot be a child");
      return nullptr;
    }
    if (typed && type != fromItem) scope.Warn("kind " + typeName + " differs from its item's; the item's is used");
    type = fromItem;
  } else if (!typed) {
    scope.Warn("a child needs a type or a src");
    return nullptr;
  }

  std::shared_ptr<GObject> obj;
  // A component item is built in full here, with its own children, before the fields of this
  // description are applied. That order lets the instance's values override the item's.
  if (src && src->type == PackageItemType::Component) {
    obj = UIObjectFactory::NewObject(*src);
    auto* comp = obj ? obj->As<GComponent>() : nullptr;
    if (!comp) return nullptr;
    GuiContext& gui = Gui();
    if (gui.buildDepth >= kMaxBuildDepth) {
      scope.Warn("components nest too deep (an item that holds itself?); the child is skipped");
      return nullptr;
    }
    // Raised only around the nested build, so siblings do not add up: ten children side by side
    // each see the same depth, while each level of nesting adds one.
    ++gui.buildDepth;
    comp->ConstructFromItem(*src);
    --gui.buildDepth;
  } else {
    // Reached by image items and by children that have only a type. A "component" without a src
    // therefore starts empty, with no ConstructFromItem call.
    obj = UIObjectFactory::NewObject(type);
    // Texts learn their auto-size mode in Setup; their size is set after it.
    if (!IsTextKind(type)) {
      // The size field comes first, then the image item's size, then the kind's default.
      obj->SetSize(detail::JsonVec2(cd, "size", src ? src->size : DefaultSize(type), &scope));
      obj->SetSourceSize(obj->Size());
    }
  }
  // The id must be set before the child is added and linked, since groups and relations find
  // siblings by it. The name falls back to the id.
  obj->SetId(id);
  obj->SetName(detail::JsonString(cd, "name", id, &scope));
  if (src) obj->SetPackageItem(src);

  // The fallback is the present pivot, not a constant, so a pivot set by the component's own item
  // survives when the instance names none. The fields below fall back to fixed values instead.
  Vec2 pivot = detail::JsonVec2(cd, "pivot", obj->Pivot(), &scope);
  obj->SetPivot(pivot, detail::JsonBool(cd, "anchor", obj->PivotAsAnchor(), &scope));
  obj->SetXY(detail::JsonVec2(cd, "xy", {0, 0}, &scope));
  obj->SetScale(detail::JsonVec2(cd, "scale", {1, 1}, &scope));
  obj->SetRotation(detail::JsonFloat(cd, "rotation", 0, &scope));
  obj->SetAlpha(detail::JsonFloat(cd, "alpha", 1, &scope));
  obj->SetVisible(detail::JsonBool(cd, "visible", true, &scope));
  obj->SetTouchable(detail::JsonBool(cd, "touchable", true, &scope));
  obj->SetGrayed(detail::JsonBool(cd, "grayed", false, &scope));
  obj->SetSortingOrder(detail::JsonInt(cd, "sortingOrder", 0, &scope));
  // The virtual step where each kind reads its own fields, with the common ones already in place.
  obj->Setup(cd, scope);
  if (IsTextKind(type)) {
    // Without a size field the text keeps whatever size it has after Setup, and that becomes its
    // source size below.
    if (cd.contains("size")) obj->SetSize(detail::JsonVec2(cd, "size", DefaultSize(type), &scope));
    obj->SetSourceSize(obj->Size());
  }
  // Runs after ConstructFromItem, so the instance's size replaces the item's and SetupInstance
  // finds the controllers and children it needs. A component made from a type alone skips this.
  if (auto* comp = obj->As<GComponent>(); comp && src) {
    if (cd.contains("size")) comp->SetSize(detail::JsonVec2(cd, "size", comp->Size(), &scope));
    comp->SetupInstance(cd, scope);
  }
  return obj;
}

// Attaches the gears of one child. Their controllers are looked up in owner, the component being
// built, so its controllers must already exist. A bad gear is skipped by itself and the rest are
// still read.
void BuildGears(GObject& obj, const json& cd, GComponent& owner, const BuildScope& scope) {
  auto it = cd.find("gears");
  if (it == cd.end()) return;
  if (!it->is_array()) {
    scope.Warn("gears must be an array");
    return;
  }
  using detail::GearKind;
  static const std::map<std::string, GearKind, std::less<>> kKinds = {
      {"display", GearKind::Display}, {"xy", GearKind::XY},       {"size", GearKind::Size},
      {"look", GearKind::Look},       {"color", GearKind::Color}, {"text", GearKind::Text},
      {"icon", GearKind::Icon},
  };
  for (const json& gd : *it) {
    if (!gd.is_object()) continue;
    auto kind = kKinds.find(detail::JsonString(gd, "kind", {}, &scope));
    if (kind == kKinds.end()) {
      scope.Warn("a gear of unknown kind is skipped");
      continue;
    }
    std::string controllerName = detail::JsonString(gd, "controller", {}, &scope);
    Controller* controller = owner.GetController(controllerName);
    if (!controller) {
      scope.Warn("a gear names no controller of the component: " + controllerName);
      continue;
    }
    auto gear = std::make_unique<detail::Gear>(kind->second, controller);
    // Must run before any gear of this child is applied, while the child still has its built
    // value. ConstructFromItem applies them only after this function has added them all, so no
    // gear captures another's result.
    gear->CaptureDefault(obj);
    if (kind->second == GearKind::Display) {
      // The pages on which the child is shown: [0, 2] shows it on pages 0 and 2 and hides it on
      // page 1. A missing or empty list hides it on every page.
      std::vector<int> pages;
      if (auto p = gd.find("pages"); p != gd.end() && p->is_array())
        for (const json& n : *p)
          if (n.is_number_integer()) pages.push_back(n.get<int>());
      gear->SetPages(std::move(pages));
    } else if (auto values = gd.find("values"); values != gd.end() && values->is_object()) {
      for (auto& [pageText, value] : values->items()) {
        // Keys are page indexes written as text. "2" gives 2; "up" makes stoi throw, which leaves
        // -1, and the entry is skipped with a warning, as a negative index is.
        int page = -1;
        try {
          page = std::stoi(pageText);
        } catch (...) {
        }
        if (page < 0) {
          scope.Warn("a gear page is not a page index: " + pageText);
          continue;
        }
        detail::GearValue v;
        // The Json readers look a field up by name, so the bare value is wrapped in an object with
        // the single field "v".
        json wrapped = {{"v", value}};
        switch (kind->second) {
          case GearKind::XY:
          case GearKind::Size: v.vec = detail::JsonVec2(wrapped, "v", {}, &scope); break;
          case GearKind::Look:
            if (value.is_object()) {
              v.look.alpha = detail::JsonFloat(value, "alpha", 1, &scope);
              v.look.rotation = detail::JsonFloat(value, "rotation", 0, &scope);
              v.look.grayed = detail::JsonBool(value, "grayed", false, &scope);
              v.look.touchable = detail::JsonBool(value, "touchable", true, &scope);
              // Records which fields were really present, because the fallbacks above look like
              // real values afterwards. For {"alpha": 0.5} only alpha comes from the page;
              // Gear::Apply takes rotation, grayed and touchable from the captured default.
              gear->SetLookFields(page, value.contains("alpha"), value.contains("rotation"), value.contains("grayed"),
                                  value.contains("touchable"));
            }
            break;
          case GearKind::Color: v.color = detail::JsonColor(wrapped, "v", Color::White(), &scope); break;
          case GearKind::Text:
          case GearKind::Icon: v.text = detail::JsonString(wrapped, "v", {}, &scope); break;
          case GearKind::Display: break;
        }
        gear->SetValue(page, std::move(v));
      }
    }
    // Without a tween object the gear's duration stays 0 and changes apply at once; an empty one
    // gives a duration of 0.3 with OutQuad.
    if (auto tw = gd.find("tween"); tw != gd.end() && tw->is_object()) {
      Ease ease = kDefaultEase;
      std::string easeName = detail::JsonString(*tw, "ease", "OutQuad", &scope);
      if (!detail::ParseEase(easeName, ease)) scope.Warn("unknown ease " + easeName);
      gear->SetTween(detail::JsonFloat(*tw, "duration", 0.3f, &scope), ease);
    }
    obj.AddGear(std::move(gear));
  }
}

}  // namespace

// Fills this component from the item in passes whose order matters. Controllers come before
// children because gears look them up, and every child is added before groups and relations are
// linked, so a child may name a sibling that stands later in the array. It recurses through
// BuildChild for nested component items.
void GComponent::ConstructFromItem(const PackageItem& item) {
  const json& d = item.desc;
  BuildScope scope{item.owner, &item, this, {}};
  SetPackageItem(&item);
  // A name set beforehand is kept. For a nested component, BuildChild later replaces it with the
  // name or id from the parent's description.
  if (_name.empty()) _name = item.name;
  SetSize(item.size);
  SetSourceSize(item.size);
  SetPivot(detail::JsonVec2(d, "pivot", {0, 0}, &scope), detail::JsonBool(d, "anchor", false, &scope));
  _opaque = detail::JsonBool(d, "opaque", _opaque, &scope);
  std::string overflow = detail::JsonString(d, "overflow", "visible", &scope);
  std::string scroll = detail::JsonString(d, "scroll", "vertical", &scope);
  // Any other word means vertical, without a warning. The value matters only when overflow is
  // "scroll".
  ScrollType scrollType = scroll == "horizontal" ? ScrollType::Horizontal
                          : scroll == "both"     ? ScrollType::Both
                                                 : ScrollType::Vertical;
  if (overflow == "hidden")
    SetOverflow(OverflowType::Hidden);
  else if (overflow == "scroll")
    SetOverflow(OverflowType::Scroll, scrollType);

  if (auto cs = d.find("controllers"); cs != d.end() && cs->is_array()) {
    for (const json& cd : *cs) {
      std::string name = detail::JsonString(cd, "name", {}, &scope);
      if (name.empty()) {
        scope.Warn("a controller without a name is skipped");
        continue;
      }
      std::vector<std::string> pages;
      // A page that is not a string is kept as an empty name rather than dropped, so later pages
      // keep their index: in ["up", 5, "down"], "down" stays page 2.
      if (auto p = cd.find("pages"); p != cd.end() && p->is_array())
        for (const json& page : *p) pages.push_back(page.is_string() ? page.get<std::string>() : std::string());
      Controller* c = AddController(name, std::move(pages));
      int selected = detail::JsonInt(cd, "selected", 0, &scope);
      // For 0 or less no call is made and the controller keeps the selection AddController gave
      // it.
      if (selected > 0) c->SetSelectedIndex(selected);
    }
  }

  // Pairs each child that was really added with its description, since skipped children would put
  // indexes out of step with the array. The pointers lead into item.desc, which must not change
  // during the build.
  std::vector<std::pair<GObject*, const json*>> built;
  if (auto cs = d.find("children"); cs != d.end() && cs->is_array()) {
    for (const json& cd : *cs) {
      if (!cd.is_object()) continue;
      if (auto child = BuildChild(cd, scope)) {
        GObject* raw = AddChild(std::move(child));
        if (raw) built.emplace_back(raw, &cd);
      }
    }
  }
  // Second pass, when all siblings can be found by id. A group id that names a child of another
  // kind is reported like a missing one.
  for (auto& [obj, cd] : built) {
    scope.child = obj->Id();
    std::string groupId = detail::JsonString(*cd, "group", {}, &scope);
    if (!groupId.empty()) {
      auto* group = dynamic_cast<GGroup*>(GetChildById(groupId));
      if (group)
        obj->SetGroup(group);
      else
        scope.Warn("no group " + groupId);
    }
    if (auto rs = cd->find("relations"); rs != cd->end() && rs->is_array()) {
      for (const json& rd : *rs) {
        std::string targetId = detail::JsonString(rd, "target", {}, &scope);
        // An empty or absent target means this component itself, so a child can be tied to its
        // parent's edges.
        GObject* target = targetId.empty() ? this : GetChildById(targetId);
        if (!target) {
          scope.Warn("a relation names no sibling " + targetId);
          continue;
        }
        if (auto ts = rd.find("types"); ts != rd.end() && ts->is_array()) {
          for (const json& t : *ts) {
            RelationType type;
            // The order of the two tests matters: get would throw on a value that is not a string,
            // and type holds nothing usable until ParseRelation returns true.
            if (t.is_string() && ParseRelation(t.get<std::string>(), type))
              obj->AddRelation(target, type);
            else
              scope.Warn("unknown relation " + t.dump());
          }
        }
      }
    }
  }
  // Third pass: gears capture their defaults after groups and relations are linked. Applying them
  // right away puts the child in the state of the selected page from the start.
  for (auto& [obj, cd] : built) {
    scope.child = obj->Id();
    BuildGears(*obj, *cd, *this, scope);
    obj->ApplyGears(nullptr);
  }
  // From here on the scope no longer belongs to the last child handled.
  scope.child.clear();
  if (auto ts = d.find("transitions"); ts != d.end() && ts->is_array()) {
    for (const json& td : *ts) {
      std::string name = detail::JsonString(td, "name", {}, &scope);
      if (name.empty()) {
        scope.Warn("a transition without a name is skipped");
        continue;
      }
      auto t = std::make_unique<Transition>(this, name);
      t->Setup(td);
      AddTransition(std::move(t));
    }
  }
  // Called once children, gears and transitions exist, so an override can look up its parts by
  // name, as GLabel does with "title" and "icon". OnConstruct comes last and sees the finished
  // component.
  ConstructExtension(d, scope);
  OnConstruct();
}

// A plain component has no parts to pick up; kinds such as GLabel override this.
void GComponent::ConstructExtension(const nlohmann::json&, const detail::BuildScope&) {}

// Applies what a parent's description says about this one instance, after the item's own build, so
// a page chosen here overrides the item's "selected". Here "controllers" is an object such as
// {"state": 2}, not the array an item uses. Overrides call this version first to keep that
// working.
void GComponent::SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope) {
  auto cs = desc.find("controllers");
  if (cs == desc.end()) return;
  if (!cs->is_object()) {
    scope.Warn("instance controllers must map names to page indexes");
    return;
  }
  for (auto& [name, page] : cs->items()) {
    Controller* c = GetController(name);
    // One warning covers both cases: a name the component lacks and a page that is not an integer.
    if (!c || !page.is_number_integer()) {
      scope.Warn("no controller " + name + " to set");
      continue;
    }
    c->SetSelectedIndex(page.get<int>());
  }
}

}  // namespace engine
