#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/util/Log.h"
#include "services/TypeName.h"

namespace Vexlar {

// A process-wide registry of one replaceable handler for a service interface. TRegistry is the
// concrete registry class (it derives from this and names the messages), TInterface the handler
// interface and TDefault the handler used while none is set. CurrentHandler never fails: without a
// handler it logs that the default is in use and answers it.
template <typename TRegistry, typename TInterface, typename TDefault>
class HandlerManager {
 public:
  static TInterface& DefaultHandler() {
    static TDefault handler;
    return handler;
  }

  static TInterface& CurrentHandler() {
    if (current_) return *current_;
    Engine::Log::Warning("<color=yellow>" + ShortTypeName(typeid(TRegistry)) +
                         " does not have any handler, using default handler now</color>");
    return DefaultHandler();
  }

  // Installs the handler (the registry shares ownership); null goes back to the default.
  static void SetHandler(std::shared_ptr<TInterface> handler) { current_ = std::move(handler); }
  static bool HasHandler() { return current_ != nullptr; }

 private:
  inline static std::shared_ptr<TInterface> current_;
};

}  // namespace Vexlar
