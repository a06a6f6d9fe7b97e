#pragma once
// Classes that a plug-in (or the program) makes available by name. Each loaded object has its own
// registry, so two plug-ins may export classes of the same name without meeting.
//
// In a plug-in, at namespace scope, after the class definition:
//
//     NORVA_EXPORT_CLASS(MyEffect)
//
// registers MyEffect under the name "MyEffect" when the plug-in is loaded. A ScreenSaverView
// subclass is created with `new MyEffect(frame, isPreview)`, or through
// `static ScreenSaverView* create(const QRectF& frame, bool isPreview)` when the class declares
// one (an initialiser that may give nothing). Any other View subclass is created with
// `new MyView(frame)` and is recorded as a plain view class.
#include "platform/saver/ScreenSaverView.h"
#include "platform/saver/View.h"

#include <QRectF>

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class RegisteredClass {
public:
    using ScreenSaverFactory = ScreenSaverView* (*)(const QRectF& frame, bool isPreview);
    using ViewFactory = View* (*)(const QRectF& frame);

    static RegisteredClass screenSaverClass(std::string name, ScreenSaverFactory factory);
    static RegisteredClass plainViewClass(std::string name, ViewFactory factory);

    const std::string& name() const { return name_; }
    // Whether the class derives from ScreenSaverView.
    bool isScreenSaverView() const { return screenSaverFactory_ != nullptr; }

    // A new instance; nullptr when the class is no ScreenSaverView or its initialiser gave nothing.
    ScreenSaverView* createScreenSaverView(const QRectF& frame, bool isPreview) const;
    // A new instance of either kind (a screen saver is made without the preview flag); nullptr
    // when the initialiser gave nothing.
    View* createView(const QRectF& frame) const;

private:
    RegisteredClass(std::string name, ScreenSaverFactory screenSaverFactory, ViewFactory viewFactory);

    std::string name_;
    ScreenSaverFactory screenSaverFactory_;
    ViewFactory viewFactory_;
};

class ClassRegistry {
public:
    // The registry of the loaded object that holds `address` (made on first use).
    static ClassRegistry& ofObjectContaining(const void* address);
    // The registry of a shared object opened with dlopen; nullptr when it registered no class.
    static const ClassRegistry* ofHandle(void* handle);

    // The first class registered under a name stays; a later one of the same name is ignored.
    void add(RegisteredClass registeredClass);
    const RegisteredClass* find(std::string_view name) const;

private:
    std::map<std::string, RegisteredClass, std::less<>> classes_;
};

namespace detail {

template <typename T>
RegisteredClass registeredClassFor(const char* name) {
    static_assert(std::is_base_of_v<View, T>, "only View subclasses can be exported");
    if constexpr (std::is_base_of_v<ScreenSaverView, T>) {
        return RegisteredClass::screenSaverClass(name, [](const QRectF& frame, bool isPreview) -> ScreenSaverView* {
            if constexpr (requires {
                              { T::create(frame, isPreview) } -> std::convertible_to<ScreenSaverView*>;
                          })
                return T::create(frame, isPreview);
            else
                return new T(frame, isPreview);
        });
    } else {
        return RegisteredClass::plainViewClass(name, [](const QRectF& frame) -> View* { return new T(frame); });
    }
}

struct ClassExporter {
    ClassExporter(const void* addressInObject, RegisteredClass registeredClass) {
        ClassRegistry::ofObjectContaining(addressInObject).add(std::move(registeredClass));
    }
};

}  // namespace detail

}  // namespace platform

#define NORVA_EXPORT_CLASS(Name) NORVA_EXPORT_CLASS_NUMBERED_(Name, __COUNTER__)
#define NORVA_EXPORT_CLASS_NUMBERED_(Name, number) NORVA_EXPORT_CLASS_DEFINE_(Name, number)
#define NORVA_EXPORT_CLASS_DEFINE_(Name, number)                                                     \
    namespace {                                                                                      \
    const ::platform::detail::ClassExporter norvaClassExporter##number(                              \
        &norvaClassExporter##number, ::platform::detail::registeredClassFor<Name>(#Name));           \
    }
