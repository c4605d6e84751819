#pragma once

#include <string_view>

#include "Engine/Core/Log.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Whether a line wants a stack trace. The purchase loggers record neither way.
enum class LogOption { None, NoStacktrace };

/// Where the purchasing service's lines go. It has no other log.
class IIAPLogger : public virtual Object {
public:
    virtual void LogFormat(LogType type, std::string_view message, const Object* context, LogOption option) = 0;
    virtual void Log(std::string_view message, const Object* context, LogOption option) = 0;
    virtual void LogWarning(std::string_view message, const Object* context, LogOption option) = 0;
    virtual void LogError(std::string_view message, const Object* context, LogOption option) = 0;
};

/// A logger whose three shortcuts are its LogFormat.
class AIAPLogger : public virtual IIAPLogger {
public:
    void Log(std::string_view message, const Object* context, LogOption option) override {
        LogFormat(LogType::Log, message, context, option);
    }
    void LogWarning(std::string_view message, const Object* context, LogOption option) override {
        LogFormat(LogType::Warning, message, context, option);
    }
    void LogError(std::string_view message, const Object* context, LogOption option) override {
        LogFormat(LogType::Error, message, context, option);
    }
};

/// The logger that the service starts with: every line goes to the application log, behind "[IAPManager] ", so that
/// the service's failures are never recorded nowhere.
class DefaultIAPLogger final : public AIAPLogger {
public:
    static constexpr std::string_view PREFIX = "[IAPManager] ";

    void LogFormat(LogType type, std::string_view message, const Object* context, LogOption option) override;
};

}  // namespace Korrin
