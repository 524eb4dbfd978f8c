/*
 * Turns JSON into a tree of TemplateNode descriptions and builds live nodes from it. Parsing is
 * lenient: a bad field is logged and keeps its default, and only a document that is not an object
 * fails. Instantiate works in passes over one list of pending components: Build creates the whole
 * tree, then the components are configured, then behaviours are injected, all inside one
 * AwakeBatch.
 */
#include "engine/scene/template.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

using nlohmann::json;

class Parser {
 public:
  explicit Parser(const std::string& name) : _name(name) {}

  void Warn(const std::string& node, const std::string& text) const {
    LogWarning("template \"" + _name + "\": node \"" + node + "\": " + text, _name);
  }

  bool ReadVector(const json& value, Vec3& out, const std::string& node, const char* field) const {
    // Position goes through this function too, so a bare number is accepted there as well: 2
    // becomes (2, 2, 2).
    if (value.is_number()) {  // a uniform scale
      const float v = value.get<float>();
      out = {v, v, v};
      return true;
    }
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
      Warn(node, std::string("field \"") + field + "\" should be [x, y] or [x, y, z]; skipped");
      return false;
    }
    // Every element is checked before the first write, so a rejected array leaves out untouched.
    for (const json& e : value) {
      if (!e.is_number()) {
        Warn(node, std::string("field \"") + field + "\" holds a non-number; skipped");
        return false;
      }
    }
    out.x = value[0].get<float>();
    out.y = value[1].get<float>();
    // With two elements z keeps the caller's value, which for a scale is the 1 set before the
    // call.
    if (value.size() == 3) out.z = value[2].get<float>();
    return true;
  }

  void ReadNode(const json& j, TemplateNode& out) const {
    // Read before the other fields so that their warnings can name the node.
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) out.name = it->get<std::string>();
      else Warn(out.name, "field \"name\" should be a string; skipped");
    }
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_string()) out.layer = it->get<std::string>();
      else Warn(out.name, "field \"layer\" should be a string; skipped");
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) out.active = it->get<bool>();
      else Warn(out.name, "field \"active\" should be true or false; skipped");
    }
    if (auto it = j.find("transform"); it != j.end()) {
      if (!it->is_object()) {
        Warn(out.name, "field \"transform\" should be an object; skipped");
      } else {
        if (auto p = it->find("position"); p != it->end()) ReadVector(*p, out.position, out.name, "position");
        if (auto s = it->find("scale"); s != it->end()) {
          Vec3 scale{1, 1, 1};
          if (ReadVector(*s, scale, out.name, "scale")) out.scale = scale;
        }
        if (auto r = it->find("rotation"); r != it->end()) {
          if (r->is_number()) out.rotation = r->get<float>();
          else Warn(out.name, "field \"rotation\" should be a number (degrees); skipped");
        }
      }
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        Warn(out.name, "field \"components\" should be a list; skipped");
      } else {
        for (const json& c : *it) {
          auto kind = c.is_object() ? c.find("kind") : c.end();
          // The order of the tests matters: kind may be dereferenced only once it is known not to
          // be the end iterator.
          if (!c.is_object() || kind == c.end() || !kind->is_string()) {
            Warn(out.name, "a component without a \"kind\" name was skipped");
            continue;
          }
          // The whole object is kept, because its fields are interpreted only when the template is
          // instantiated, by the configure function of its kind.
          out.components.push_back({kind->get<std::string>(), c});
        }
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        Warn(out.name, "field \"children\" should be a list; skipped");
      } else {
        for (const json& c : *it) {
          if (!c.is_object()) {
            Warn(out.name, "a child that is not an object was skipped");
            continue;
          }
          TemplateNode child;
          ReadNode(c, child);
          out.children.push_back(std::move(child));
        }
      }
    }
  }

 private:
  // A reference, so the string must outlive the parser; Parse passes the name already stored in
  // the template.
  const std::string& _name;
};

// Links a created component to what is needed to fill it in later. The description points into the
// template's own tree, so the list must not outlive the template; it lives only during one
// Instantiate call.
struct PendingComponent {
  Component* component;
  const TemplateComponent* description;
  const ComponentRegistry::Entry* entry;
};

// Creates a node before its children, so pending ends up in parent-first order and components are
// later configured in that order.
Node* Build(World& world, const ComponentRegistry& registry, const Template& tmpl, const TemplateNode& desc,
            Node* parent, std::vector<PendingComponent>& pending) {
  Node* node = world.CreateNode(desc.name, parent);
  if (!desc.layer.empty()) {
    const int layer = world.Layers().NameToLayer(desc.layer);
    // A negative index means that the name is unknown; the node then keeps the layer it was
    // created with.
    if (layer >= 0) node->SetLayer(layer);
    else LogWarning("template \"" + tmpl.Name() + "\": node \"" + desc.name + "\": unknown layer \"" + desc.layer +
                    "\"; \"Default\" used", tmpl.Name());
  }
  node->SetLocalPosition(desc.position);
  node->SetLocalRotation(desc.rotation);
  node->SetLocalScale(desc.scale);
  node->SetActive(desc.active);
  for (const TemplateComponent& c : desc.components) {
    const ComponentRegistry::Entry* entry = registry.Find(c.kind);
    if (!entry) {
      LogWarning("template \"" + tmpl.Name() + "\": node \"" + desc.name + "\": unknown component kind \"" + c.kind +
                 "\" skipped", tmpl.Name());
      continue;
    }
    // A factory may return null; such a component is left out of the later passes.
    if (Component* component = entry->factory(*node)) pending.push_back({component, &c, entry});
  }
  for (const TemplateNode& child : desc.children) Build(world, registry, tmpl, child, node, pending);
  return node;
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string name, std::string_view bytes) {
  // The last argument turns exceptions off, so malformed input comes back as a discarded value,
  // which the next test catches.
  json document = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    LogError("template \"" + name + "\" is not a JSON object", name);
    return nullptr;
  }
  auto tmpl = std::make_shared<Template>();
  // The parameter is moved from here, so code below has to use the template's copy of the name.
  tmpl->_name = std::move(name);
  Parser(tmpl->_name).ReadNode(document, tmpl->_root);
  return tmpl;
}

Node* Instantiate(World& world, const ComponentRegistry& registry, const Template& tmpl, Node* parent,
                  const InstantiateOptions& options) {
  // Declared first so that it ends last, when the function returns. Awake is held back until then
  // and finds fields and services already filled in.
  World::AwakeBatch batch(world);
  std::vector<PendingComponent> pending;
  Node* root = Build(world, registry, tmpl, tmpl.Root(), parent, pending);
  // Fields may name any node of the instance, so they are read once the tree is complete.
  for (const PendingComponent& p : pending) {
    // A kind may be registered without a configure function; its components then keep their
    // defaults.
    if (!p.entry->configure) continue;
    TemplateFields fields(p.description->fields, tmpl.Name(), p.component->GetNode(), *root);
    p.entry->configure(*p.component, fields);
  }
  // Injection follows configuration, so a behaviour's Inject can already read its template fields.
  // Without a container this pass is skipped and Inject is not called from here.
  if (options.container) {
    for (Behaviour* behaviour : root->GetComponentsInChildren<Behaviour>(true))
      options.container->Inject(*behaviour);
  }
  return root;
}

}  // namespace engine
