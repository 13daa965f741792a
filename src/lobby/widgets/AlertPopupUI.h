#pragma once

#include <functional>
#include <string>

#include "engine/object/Ref.h"
#include "services/SingletonComponent.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// The lobby's alert box: one-button message (title "Alert" when none is given) or two-button
// confirmation. A click on any button hides the box, then runs that button's stored callback.
// While it is shown it takes the back key before anything under it (Dismiss).
class AlertPopupUI : public SingletonComponent<AlertPopupUI> {
 public:
  using Action = std::function<void()>;

  Engine::Ref<Engine::GameObject> goMain;
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::Text> tmpDes;
  Engine::Ref<Engine::Button> btnOK;
  Engine::Ref<Engine::Button> btnOK2;
  Engine::Ref<Engine::Button> btnCancel;
  Action playerClickOk;
  Action playerClickCancel;
  Action playerClickOk2;
  std::string titleDefault = "Alert";

  void Show(const std::string& mess, Action onClickOk, const std::string& title);
  void Show(const std::string& mess, Action onClickOk, Action onClickCancel, const std::string& title);
  bool IsShown() const;
  // The back key over the box: the Cancel of a confirmation, the only button of a message, as a
  // click on it would.
  void Dismiss();

 protected:
  void OnAwake() override;

 private:
  void Click(const Action& stored);
};

}  // namespace Vexlar
