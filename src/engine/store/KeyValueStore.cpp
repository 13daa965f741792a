/*
 * Turns each single write into a one-op StoreBatch handed to the virtual Apply, so a concrete
 * store implements only Apply and single writes get its all-or-nothing commit; a StoreError it
 * throws reaches the caller.
 */
#include "engine/store/KeyValueStore.h"

#include <utility>

namespace Engine {

void IKeyValueStore::SetString(std::string key, std::string value) {
  StoreBatch batch;
  batch.SetString(std::move(key), std::move(value));
  Apply(batch);
}

void IKeyValueStore::SetInt(std::string key, int32_t value) {
  StoreBatch batch;
  batch.SetInt(std::move(key), value);
  Apply(batch);
}

void IKeyValueStore::SetFloat(std::string key, float value) {
  StoreBatch batch;
  batch.SetFloat(std::move(key), value);
  Apply(batch);
}

void IKeyValueStore::DeleteKey(std::string key) {
  StoreBatch batch;
  batch.DeleteKey(std::move(key));
  Apply(batch);
}

void IKeyValueStore::DeleteAll() {
  StoreBatch batch;
  batch.DeleteAll();
  Apply(batch);
}

}  // namespace Engine
