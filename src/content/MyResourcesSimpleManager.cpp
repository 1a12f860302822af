/*
 * Creates the one manager on the first call, as a function-local static.
 */
#include "content/MyResourcesSimpleManager.h"

namespace cardmath {

MyResourcesSimpleManager& MyResourcesSimpleManager::instance() {
    static MyResourcesSimpleManager manager;
    return manager;
}

}  // namespace cardmath
