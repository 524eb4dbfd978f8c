/*
 * Turns a failed check into a thrown error of a type chosen at run time. Requires asks the factory
 * table filled by Extend first, then a fixed list of standard types, and throws
 * std::invalid_argument if neither yields an error. ParameterNotNull stands apart and uses no
 * factory.
 */
#include "framework/guard_util.h"

#include <map>
#include <stdexcept>

namespace tessary {
namespace {

// Built at the first call, so Extend also works from static initialisers in other source files.
std::map<std::type_index, GuardUtil::ExtendException>& Factories() {
  static std::map<std::type_index, GuardUtil::ExtendException> table;
  return table;
}

// E must be constructible from a std::string. The exception_ptr lets MakeKnown return different
// error types through one return type.
template <class E>
std::exception_ptr Make(const std::string& message) {
  return std::make_exception_ptr(E(message));
}

// Errors the guard can build without a registered factory.
std::exception_ptr MakeKnown(std::type_index type, const std::string& message) {
  // Types are compared exactly, not by inheritance: std::length_error does not match
  // std::logic_error and yields null.
  if (type == typeid(std::runtime_error)) return Make<std::runtime_error>(message);
  if (type == typeid(std::logic_error)) return Make<std::logic_error>(message);
  if (type == typeid(std::invalid_argument)) return Make<std::invalid_argument>(message);
  if (type == typeid(std::out_of_range)) return Make<std::out_of_range>(message);
  if (type == typeid(std::domain_error)) return Make<std::domain_error>(message);
  // std::exception has no standard constructor taking a message, so a std::runtime_error carries
  // it; handlers for std::exception still catch it.
  if (type == typeid(std::exception)) return Make<std::runtime_error>(message);
  return nullptr;
}

}  // namespace

void GuardUtil::Requires(std::type_index exception, bool condition, const std::string& message,
                         std::exception_ptr innerException) {
  if (condition) return;
  // Registered factories come first, so Extend can override a standard type. An empty
  // std::function is skipped, since calling it would throw std::bad_function_call.
  if (auto it = Factories().find(exception); it != Factories().end() && it->second) {
    // A factory that returns null declines, and the search goes on below. Only a factory receives
    // innerException.
    if (auto error = it->second(message, innerException)) std::rethrow_exception(error);
  }
  if (auto error = MakeKnown(exception, message)) std::rethrow_exception(error);
  throw std::invalid_argument(std::string("Type: ") + exception.name() +
                              " must be inherited from: std::exception. (Parameter 'exceptionType')");
}

void GuardUtil::ParameterNotNull(const void* argumentValue, std::string_view argumentName, std::string message,
                                 std::exception_ptr) {
  if (argumentValue) return;
  if (message.empty())
    message = "Parameter " + std::string(argumentName) + " not allowed for null. please check the function input.";
  // The suffix follows a caller's own message as well as the default one.
  throw std::invalid_argument(message + " (Parameter '" + std::string(argumentName) + "')");
}

void GuardUtil::Extend(std::type_index exception, ExtendException factory) {
  Factories()[exception] = std::move(factory);
}

}  // namespace tessary
