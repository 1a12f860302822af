#pragma once

#include <memory>

namespace engine {

// A plain process-wide object (a content table, a pool, the running course's state) reached
// through T::instance(). Made on first use; T befriends Facade<T> and may define OnCreated(),
// which runs after the instance is published, so an OnCreated that reaches T::instance() (or a
// facade that reaches back) gets this instance instead of a second one. The constructor itself
// must not ask for the instance. Frame-loop thread only.
//
//     class MyDataManager : public engine::Facade<MyDataManager> {
//         friend class engine::Facade<MyDataManager>;
//         MyDataManager() = default;
//         void OnCreated() { InitializeData(); }
//     };
template <class T>
class Facade {
public:
    static T& instance() {
        if (!s_instance) {
            s_instance.reset(new T());
            s_instance->OnCreated();
        }
        return *s_instance;
    }

protected:
    Facade() = default;
    ~Facade() = default;
    void OnCreated() {}

private:
    static inline std::unique_ptr<T> s_instance;
};

}  // namespace engine
