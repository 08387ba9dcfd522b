// A depth-bounded, non-recursive walk over a parsed XML tree, resolving each element's
// namespace on the way. Shared by the Word and OpenDocument body readers.
#pragma once

#include <cstddef>
#include <vector>

#include <pugixml.hpp>

#include "readers/XmlNamespaces.h"

namespace quillomar {

// Walks the descendants of `root` in document order. The visitor's
//   bool Enter(pugi::xml_node element, const XmlName& name)  -- false skips the subtree
//   void Exit(pugi::xml_node element, const XmlName& name)    -- after an entered element
//   void Text(const char* text)                               -- character data
// are called for each node. `scope` holds the bindings in force at `root` and its own, and
// is left so; the visitor may consult it (it then holds the current element's bindings).
// Returns false, having stopped, when an entered element lies deeper than `max_depth`
// below `root`; the walk itself uses no recursion, so a deep document costs no stack.
template <class Visitor>
bool WalkXmlDescendants(pugi::xml_node root, Visitor& visitor, NamespaceScope& scope,
                        std::size_t max_depth);

template <class Visitor>
bool WalkXmlTree(pugi::xml_node root, Visitor& visitor, NamespaceScope& scope,
                 std::size_t max_depth) {
  std::size_t outer = scope.size();
  bool finished = WalkXmlDescendants(root, visitor, scope, max_depth);
  scope.Truncate(outer);
  return finished;
}

template <class Visitor>
bool WalkXmlDescendants(pugi::xml_node root, Visitor& visitor, NamespaceScope& scope,
                        std::size_t max_depth) {
  std::vector<XmlName> names(1);  // names[d]: the entered element at depth d
  pugi::xml_node node = root.first_child();
  std::size_t depth = 1;
  while (node) {
    pugi::xml_node_type type = node.type();
    if (type == pugi::node_element) {
      if (depth > max_depth) return false;
      scope.Enter(node, depth);
      XmlName name = scope.Resolve(node.name());
      if (visitor.Enter(node, name)) {
        // Character data that opens an element is kept in the element itself.
        if (const char* text = node.value(); *text) visitor.Text(text);
        if (pugi::xml_node child = node.first_child()) {
          if (names.size() <= depth) names.resize(depth + 1);
          names[depth] = name;
          node = child;
          ++depth;
          continue;
        }
        visitor.Exit(node, name);
      }
      scope.Leave(depth);
    } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
      visitor.Text(node.value());
    }
    // Climb out of every finished element, then step to the next sibling.
    while (!node.next_sibling()) {
      node = node.parent();
      if (--depth == 0) return true;
      visitor.Exit(node, names[depth]);
      scope.Leave(depth);
    }
    node = node.next_sibling();
  }
  return true;
}

}  // namespace quillomar
