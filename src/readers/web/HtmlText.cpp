// SPDX-License-Identifier: GPL-3.0-or-later
#include "readers/web/HtmlText.h"

#include <gumbo.h>

#include <cctype>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace quillomar {
namespace {

// Every block gumbo allocates is linked into a list so the whole tree can be freed in one
// flat pass: gumbo's own clean-up recurses once per level of nesting, which a page of
// deeply nested elements would turn into a stack overflow. The blocks are counted against
// a budget; gumbo cannot stop part-way, so passing it jumps straight back out of the
// parser (only C frames lie between) and the list frees what was built.
struct alignas(alignof(std::max_align_t)) Block {
  Block* previous;
  Block* next;
  std::size_t size;
};

struct Arena {
  Block head{&head, &head, 0};
  std::size_t used = 0;
  std::size_t budget = 0;
  std::jmp_buf over_budget;

  ~Arena() {
    while (head.next != &head) Release(head.next + 1);
  }
  // What malloc keeps per block besides the block itself, so that the budget is memory.
  static constexpr std::size_t kOverhead = sizeof(Block) + 16;

  void* Allocate(std::size_t size) {
    used += size + kOverhead;
    if (used > budget) std::longjmp(over_budget, 1);
    void* memory = std::malloc(sizeof(Block) + size);
    while (memory == nullptr) {
      std::new_handler handler = std::get_new_handler();
      if (handler == nullptr) std::abort();  // gumbo cannot recover from a failed allocation
      handler();
      memory = std::malloc(sizeof(Block) + size);
    }
    Block* block = static_cast<Block*>(memory);
    block->previous = &head;
    block->next = head.next;
    block->size = size;
    head.next->previous = block;
    head.next = block;
    return block + 1;
  }
  void Release(void* pointer) {
    if (pointer == nullptr) return;
    Block* block = static_cast<Block*>(pointer) - 1;
    block->previous->next = block->next;
    block->next->previous = block->previous;
    used -= block->size + kOverhead;
    std::free(block);
  }
};

void* ArenaAllocate(void* arena, std::size_t size) {
  return static_cast<Arena*>(arena)->Allocate(size);
}
void ArenaRelease(void* arena, void* pointer) {
  static_cast<Arena*>(arena)->Release(pointer);
}

bool IsCollapsibleSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Collects text the way CSS lays out inline content: runs of white space become one
// space, dropped at the start and end of a block.
class VisibleText {
 public:
  // A soft hyphen shows only where a line breaks; a non-breaking hyphen is a hyphen.
  void Append(std::string_view text, bool preformatted) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (text.substr(i, 2) == "\u00AD") {
        ++i;
        continue;
      }
      if (text.substr(i, 3) == "\u2011") {
        i += 2;
        c = '-';
      }
      if (preformatted) {
        if (c == '\n')
          ForceBreak();
        else if (c != '\r')
          Put(c);
      } else if (IsCollapsibleSpace(c)) {
        pending_space_ = true;
      } else {
        Put(c);
      }
    }
  }
  void EndBlock() {
    if (!at_block_start_) out_ += '\r';
    at_block_start_ = true;
    pending_space_ = false;
  }
  void ForceBreak() {
    out_ += '\r';
    at_block_start_ = true;
    pending_space_ = false;
  }
  std::string Take() { return std::move(out_); }

 private:
  void Put(char c) {
    if (pending_space_ && !at_block_start_) out_ += ' ';
    pending_space_ = false;
    at_block_start_ = false;
    out_ += c;
  }

  std::string out_;
  bool pending_space_ = false;
  bool at_block_start_ = true;
};

bool IsBlock(GumboTag tag) {
  switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_TEXTAREA:
      return true;
    default:
      return false;
  }
}

bool IsNeverShown(GumboTag tag) {
  return tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE ||
         tag == GUMBO_TAG_TEMPLATE || tag == GUMBO_TAG_NOSCRIPT || tag == GUMBO_TAG_TITLE;
}

bool IsPreformatted(GumboTag tag) {
  return tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_TEXTAREA ||
         tag == GUMBO_TAG_PLAINTEXT || tag == GUMBO_TAG_XMP;
}

// An inline style that hides the element ("display: none", any case and spacing).
bool StyleHides(const GumboAttribute* style) {
  if (style == nullptr) return false;
  std::string compact;
  for (const char* c = style->value; *c != '\0'; ++c)
    if (!std::isspace(static_cast<unsigned char>(*c)))
      compact += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  for (std::size_t at = compact.find("display:none"); at != std::string::npos;
       at = compact.find("display:none", at + 1))
    if (at == 0 || compact[at - 1] == ';' || compact[at - 1] == '{') return true;
  return false;
}

bool IsHidden(const GumboElement& element) {
  return IsNeverShown(element.tag) || gumbo_get_attribute(&element.attributes, "hidden") ||
         StyleHides(gumbo_get_attribute(&element.attributes, "style"));
}

struct Frame {
  const GumboNode* node;
  unsigned next_child;
  bool preformatted;
};

const GumboVector* ChildrenOf(const GumboNode* node) {
  if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
  if (node->type == GUMBO_NODE_ELEMENT) return &node->v.element.children;
  return nullptr;
}

// Walks the tree with a stack of its own: page nesting is not bounded.
std::string CollectText(const GumboNode* root) {
  VisibleText text;
  std::vector<Frame> stack{{root, 0, false}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboVector* children = ChildrenOf(frame.node);
    if (children == nullptr || frame.next_child >= children->length) {
      if (frame.node->type == GUMBO_NODE_ELEMENT && IsBlock(frame.node->v.element.tag))
        text.EndBlock();
      stack.pop_back();
      continue;
    }
    const GumboNode* child = static_cast<const GumboNode*>(children->data[frame.next_child++]);
    bool preformatted = frame.preformatted;
    switch (child->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        text.Append(child->v.text.text, preformatted);
        break;
      case GUMBO_NODE_ELEMENT: {
        const GumboElement& element = child->v.element;
        if (IsHidden(element)) break;
        if (element.tag == GUMBO_TAG_BR) {
          text.ForceBreak();
          break;
        }
        if (IsBlock(element.tag)) text.EndBlock();
        stack.push_back({child, 0, preformatted || IsPreformatted(element.tag)});
        break;
      }
      default:  // comments, templates, the document type
        break;
    }
  }
  return text.Take();
}

// Control characters other than white space are never displayed; the parser would turn
// them into replacement characters.
std::string WithoutControlCharacters(std::string_view page) {
  std::string out;
  out.reserve(page.size());
  for (char c : page) {
    unsigned char byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && !IsCollapsibleSpace(c)) || byte == 0x7F) continue;
    out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> VisibleHtmlText(std::string_view utf8_page, std::size_t max_tree_bytes) {
  std::string page = WithoutControlCharacters(utf8_page);
  Arena arena;
  arena.budget = max_tree_bytes;
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = ArenaAllocate;
  options.deallocator = ArenaRelease;
  options.userdata = &arena;
  options.max_errors = 0;
  if (setjmp(arena.over_budget) != 0) return std::nullopt;
  GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
  return CollectText(output->document);
  // The arena frees the tree.
}

}  // namespace quillomar
