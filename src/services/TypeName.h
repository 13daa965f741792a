#pragma once

#include <string>
#include <typeinfo>

namespace Vexlar {

// Readable names of C++ types, for messages and for objects named after a class.
// FullTypeName: the demangled name with its namespaces ("Vexlar::GameData").
// ShortTypeName: the class name alone ("GameData"); template arguments are kept as written.
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

}  // namespace Vexlar
