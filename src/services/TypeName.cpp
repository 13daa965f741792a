/*
 * Turns a type's mangled name into readable text, then cuts the namespaces off for the short form.
 */
#include "services/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vexlar {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer is released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // The last "::" outside template arguments and parentheses ("(anonymous namespace)::Foo").
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // Separators count only at depth zero: "Engine::Ref<Vexlar::Foo>" sets start to 8 and gives
    // "Ref<Vexlar::Foo>".
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace Vexlar
