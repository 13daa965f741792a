/*
 * Builds keyed listeners and invokes a callback only while its owner lives.
 */
#include "core/Listener.h"

namespace Vexlar {

Listener Listener::Make(const Engine::Object* owner, const std::string& key, Callback callback) {
  Listener listener;
  if (owner == nullptr || !callback) return listener;
  listener.owner_ = owner;
  // The prefix keeps these keys apart from Bind's, which start with "m:".
  listener.key_ = "k:" + key;
  listener.callback_ = std::move(callback);
  return listener;
}

bool Listener::Invoke(Engine::Component& sender, const std::any& param) const {
  if (owner_.Get() == nullptr || !callback_) return false;
  callback_(sender, param);
  return true;
}

}  // namespace Vexlar
