/*
 * Refreshes every content table at Start, which invalidates pointers into the old lists.
 */
#include "content/DataController.h"

#include "content/MyDataManager.h"

namespace cardmath {

void DataController::Start() {
    MyDataManager::instance().InitializeData();
}

}  // namespace cardmath
