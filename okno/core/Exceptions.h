#pragma once

#include <exception>
#include <string>

// Base of every error the library and the program raise; the error box shows Message.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// A text that is not a number of the wanted kind.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An operation that the object's state does not allow (e.g. focusing a disabled control).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// A form description that cannot be read: bad syntax, unknown class or property.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A resource the program needs is not in the executable.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened or is not what its name says.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// A picture file of a kind no graphic class handles, or one that is damaged.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
