/*
 * Queues writes in one vector in call order and hands them out through Ops(); nothing is written
 * to a store here. Each setter fills only the key, the kind and the value field for that kind, so
 * the other fields keep their defaults.
 */
#include "engine/store/StoreBatch.h"

#include <cmath>
#include <utility>

#include "engine/store/StoreError.h"

namespace Engine {

void StoreBatch::SetString(std::string key, std::string value) {
  ops.push_back({Op::Type::Set, {.key = std::move(key), .kind = StoreKind::String, .stringValue = std::move(value)}});
}

void StoreBatch::SetInt(std::string key, int32_t value) {
  ops.push_back({Op::Type::Set, {.key = std::move(key), .kind = StoreKind::Int, .intValue = value}});
}

void StoreBatch::SetFloat(std::string key, float value) {
  // SQLite turns a NaN into NULL, so it would come back as something else; refuse it where it is made.
  if (std::isnan(value)) {
    // Thrown before the push, so the ops already queued stay as they were.
    throw StoreError("Cannot store NaN under the key '" + key + "'");
  }
  ops.push_back({Op::Type::Set, {.key = std::move(key), .kind = StoreKind::Float, .floatValue = value}});
}

void StoreBatch::DeleteKey(std::string key) {
  ops.push_back({Op::Type::DeleteKey, {.key = std::move(key)}});
}

void StoreBatch::DeleteAll() {
  // Earlier ops stay in the list, so Size() still counts them.
  ops.push_back({Op::Type::DeleteAll, {}});
}

bool StoreBatch::Empty() const {
  return ops.empty();
}

std::size_t StoreBatch::Size() const {
  return ops.size();
}

const std::vector<StoreBatch::Op>& StoreBatch::Ops() const {
  return ops;
}

}  // namespace Engine
