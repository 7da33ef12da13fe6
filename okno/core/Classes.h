#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = uint8_t;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;

// One value of a property in a form description.
struct TPropValue {
  enum class Kind { Integer, String, Ident, Set };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  std::string text;              // String, Ident
  std::vector<std::string> set;  // Set: the identifiers between the brackets

  // These raise EReadError naming the property when the kind does not fit.
  int32_t AsInt(const std::string& property) const;
  // An integer from lowest to highest, else EReadError naming the property.
  int32_t AsIntIn(const std::string& property, int32_t lowest, int32_t highest) const;
  bool AsBool(const std::string& property) const;
  const std::string& AsString(const std::string& property) const;
  const std::string& AsIdent(const std::string& property) const;
  const std::vector<std::string>& AsSet(const std::string& property) const;
};

class TComponent;

// What a component needs while its properties are being read: the root
// component, whose handlers event properties name.
class TReadContext {
 public:
  virtual ~TReadContext() = default;
  // Both raise EReadError when the root has no handler of that name.
  virtual TNotifyEvent FindNotifyHandler(const std::string& name) = 0;
  virtual TKeyEvent FindKeyHandler(const std::string& name) = 0;
  virtual TComponent* Root() = 0;
};

// A component belongs to its owner, which frees it.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;

  // Sets one property from a form description; returns false when the class
  // has no such property.
  virtual bool SetProperty(const std::string& name, const TPropValue& value, TReadContext& context);
  // Called once all properties and children of the root have been read.
  virtual void Loaded() {}

 protected:
  // Frees the owned components, newest first.
  void DestroyComponents();
  // An owned component is being destroyed and has left Components().
  virtual void ComponentRemoved(TComponent* component) { (void)component; }

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
};
