// Test helper for the SVG pictures: a strict XML parse (expat) into a small element tree, and
// readers for the numbers inside attribute values.
#pragma once

#include <expat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One element: its name, attributes, the text directly inside it and its children.
struct XmlNode {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;
  std::vector<std::unique_ptr<XmlNode>> children;
  XmlNode* parent = nullptr;

  /// Value of attribute a; empty when it is missing.
  std::string Attr(const std::string& a) const {
    auto it = attrs.find(a);
    return it == attrs.end() ? std::string() : it->second;
  }
  bool Has(const std::string& a) const { return attrs.count(a) != 0; }
  /// True when the class attribute lists cls.
  bool HasClass(std::string_view cls) const {
    const std::string c = " " + Attr("class") + " ";
    return c.find(" " + std::string(cls) + " ") != std::string::npos;
  }
};

/// Result of a parse: the root element, or an error with its line.
struct XmlDoc {
  std::unique_ptr<XmlNode> root;
  std::string error;
  bool ok() const { return root && error.empty(); }
};

namespace svgdom_detail {
struct Builder {
  std::unique_ptr<XmlNode> root;
  XmlNode* cur = nullptr;
};
inline void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
  auto* b = static_cast<Builder*>(data);
  auto node = std::make_unique<XmlNode>();
  node->name = name;
  for (int i = 0; atts[i]; i += 2) node->attrs[atts[i]] = atts[i + 1];
  node->parent = b->cur;
  XmlNode* raw = node.get();
  if (b->cur)
    b->cur->children.push_back(std::move(node));
  else
    b->root = std::move(node);
  b->cur = raw;
}
inline void OnEnd(void* data, const XML_Char*) {
  auto* b = static_cast<Builder*>(data);
  if (b->cur) b->cur = b->cur->parent;
}
inline void OnText(void* data, const XML_Char* s, int len) {
  auto* b = static_cast<Builder*>(data);
  if (b->cur) b->cur->text.append(s, static_cast<size_t>(len));
}
}  // namespace svgdom_detail

/// Parses a whole UTF-8 document; any well-formedness error is reported.
inline XmlDoc ParseXml(std::string_view doc) {
  svgdom_detail::Builder b;
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &b);
  XML_SetElementHandler(p, svgdom_detail::OnStart, svgdom_detail::OnEnd);
  XML_SetCharacterDataHandler(p, svgdom_detail::OnText);
  XmlDoc r;
  if (XML_Parse(p, doc.data(), static_cast<int>(doc.size()), 1) == XML_STATUS_ERROR) {
    r.error = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
              std::to_string(XML_GetCurrentLineNumber(p));
  }
  XML_ParserFree(p);
  r.root = std::move(b.root);
  return r;
}

/// Every element below n (n itself included) for which pred holds, in document order.
inline std::vector<const XmlNode*> FindAll(const XmlNode& n,
                                           const std::function<bool(const XmlNode&)>& pred) {
  std::vector<const XmlNode*> out;
  std::function<void(const XmlNode&)> walk = [&](const XmlNode& x) {
    if (pred(x)) out.push_back(&x);
    for (const auto& c : x.children) walk(*c);
  };
  walk(n);
  return out;
}

/// Every element below n with the class cls.
inline std::vector<const XmlNode*> ByClass(const XmlNode& n, std::string_view cls) {
  return FindAll(n, [cls](const XmlNode& x) { return x.HasClass(cls); });
}

/// Every number in s, in order, whatever separates them ("matrix(1 0 0 -1 2 3)",
/// "M 1 2 A 3 3 0 0 1 4 5", "1,2 3,4").
inline std::vector<double> Numbers(const std::string& s) {
  std::vector<double> out;
  const char* p = s.c_str();
  while (*p) {
    char* end = nullptr;
    const bool start = (*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.';
    const double v = start ? std::strtod(p, &end) : 0.0;
    if (start && end != p) {
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}
