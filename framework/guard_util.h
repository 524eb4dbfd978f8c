#pragma once
// Argument checks that raise errors. Error types are named by std::type_index; the standard
// error types are known, others need a factory registered with Extend.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace tessary {

struct GuardUtil {
  // Builds the error to raise from a message and an inner error (may be null).
  using ExtendException = std::function<std::exception_ptr(const std::string& message, std::exception_ptr inner)>;

  // Raises an error of type exception when condition is false.
  static void Requires(std::type_index exception, bool condition, const std::string& message = {},
                       std::exception_ptr innerException = nullptr);
  // Raises an argument error for argumentName when argumentValue is null.
  static void ParameterNotNull(const void* argumentValue, std::string_view argumentName, std::string message = {},
                               std::exception_ptr innerException = nullptr);
  // Registers or replaces the factory for an error type.
  static void Extend(std::type_index exception, ExtendException factory);
};

}  // namespace tessary
