/*
 * Holds the parts of SingletonComponent that do not depend on its type, so they are compiled once
 * and not for each subclass. The template passes in a type name, already cut down to the bare
 * class name, and these functions log it.
 */
#include "shell/singleton_component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace Velorin::Kivuto {

std::string singletonTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter; on failure the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments first so their namespaces do not hide the class name.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // "A::B<C::D>" is "A::B" by now and ends as "B"; with the arguments still there, this would
    // leave "D>".
    if (auto sep = name.rfind("::"); sep != std::string::npos) name.erase(0, sep + 2);
    return name;
}

void logSingletonMissing(const std::string& typeName) {
    engine::Log::developer(engine::LogLevel::Error, typeName, ": シーン内にこのコンポーネントを持つオブジェクトが見つかりません。");
}

void logSingletonDuplicate(const std::string& typeName, const std::string& holderName) {
    engine::Log::developer(engine::LogLevel::Error, typeName, ": 既に別のオブジェクトにアタッチされているため、このコンポーネントを削除しました。(登録済み: ",
                             holderName, ")");
}

}  // namespace Velorin::Kivuto
