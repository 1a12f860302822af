/*
 * Gives each new object its own life anchor and the next id, counting up from 1.
 */
#include "Object.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_life(std::make_shared<char>(0)), m_instanceId(g_nextInstanceId++) {}

Object::~Object() = default;

}  // namespace engine
