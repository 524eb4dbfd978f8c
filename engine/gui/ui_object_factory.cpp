/*
 * Turns a package item into a new, still empty object and keeps the table of classes registered by
 * address. The static calls work on the registry of the current GUI context, so registrations made
 * in one context are not seen in another. For an item that is not an image, a registered creator
 * is tried first and the item's own kind is the fallback; filling the object from its description
 * is left to the caller.
 */
#include "engine/gui/ui_object_factory.h"

#include "engine/core/log.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/ggraph.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/gimage.h"
#include "engine/gui/glabel.h"
#include "engine/gui/glist.h"
#include "engine/gui/gloader.h"
#include "engine/gui/gprogress_bar.h"
#include "engine/gui/grich_text_field.h"
#include "engine/gui/gtext_input.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/package_item.h"

namespace engine {

void UIObjectFactory::SetPackageItemExtension(const std::string& url, Creator creator) {
  Gui().Factory().Set(url, std::move(creator));
}

bool UIObjectFactory::HasExtension(std::string_view url) { return Gui().Factory().Find(url) != nullptr; }

void UIObjectFactory::ClearExtensions() { Gui().Factory().Clear(); }

std::shared_ptr<GObject> UIObjectFactory::NewObject(ObjectType type) {
  switch (type) {
    case ObjectType::Component: return std::make_shared<GComponent>();
    case ObjectType::Button: return std::make_shared<GButton>();
    case ObjectType::Label: return std::make_shared<GLabel>();
    case ObjectType::ProgressBar: return std::make_shared<GProgressBar>();
    case ObjectType::List: return std::make_shared<GList>();
    case ObjectType::Image: return std::make_shared<GImage>();
    case ObjectType::Loader: return std::make_shared<GLoader>();
    case ObjectType::Text: return std::make_shared<GTextField>();
    case ObjectType::RichText: return std::make_shared<GRichTextField>();
    case ObjectType::Input: return std::make_shared<GTextInput>();
    case ObjectType::Graph: return std::make_shared<GGraph>();
    case ObjectType::Group: return std::make_shared<GGroup>();
  }
  // Reached only by a value outside the enum, for instance one made by a cast; a plain component
  // is made so that callers get no null.
  return std::make_shared<GComponent>();
}

std::shared_ptr<GObject> UIObjectFactory::NewObject(const PackageItem& item) {
  // Images never consult the registry, so a class registered for an image's address has no effect.
  if (item.type == PackageItemType::Image) return NewObject(ObjectType::Image);
  if (const Creator* creator = Gui().Factory().Find(item.URL())) {
    std::shared_ptr<GObject> obj = (*creator)();
    // A creator that returns null or something other than a component falls through to the item's
    // kind, because the caller will build the object as a component.
    if (obj && obj->As<GComponent>()) return obj;
    LogError("UI: the class registered for " + item.URL() + " made no component; the item's kind is used", item.name);
  }
  return NewObject(item.objectType);
}

void UIObjectFactoryRegistry::Set(const std::string& url, UIObjectFactory::Creator creator) {
  // An empty creator removes the registration; stored, it would throw when called.
  if (!creator) {
    _creators.erase(url);
    return;
  }
  _creators[url] = std::move(creator);
}

const UIObjectFactory::Creator* UIObjectFactoryRegistry::Find(std::string_view url) const {
  // The map is keyed by std::string without mixed-type lookup, so the view is copied into a key.
  // The pointer returned is into the map and ends with the entry.
  auto it = _creators.find(std::string(url));
  return it == _creators.end() ? nullptr : &it->second;
}

}  // namespace engine
