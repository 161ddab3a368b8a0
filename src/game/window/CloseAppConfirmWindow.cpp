/*
 * Shows a question with two buttons. The constructor hands makeAnswerButton() to the base as the
 * maker of its buttons; initialize() then swaps the base's text for its own, lays the buttons out
 * under it and sizes a panel around the whole.
 */
#include "game/window/CloseAppConfirmWindow.hpp"

#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"

namespace rinkmash {

veske::ButtonPtr CloseAppConfirmWindow::makeAnswerButton(int answer) {
    auto texture = veske::AAssets::getTexture(BUTTON_TEXTURE);
    auto button =
        veske::Button::create(texture, texture, texture, nullptr, answer == ANSWER_YES ? YES : CANCEL);
    button->setName(answer == ANSWER_YES ? "yesBtn" : "cancelBtn");
    button->setFontName(WindowParts::FONT);
    button->setFontSize(24);
    rinkmash::ButtonFactory::applyGameLook(*button);
    return button;
}

CloseAppConfirmWindow::CloseAppConfirmWindow()
    : ConfirmationWindow(true, false, true, ANSWER_CANCEL, {}, &CloseAppConfirmWindow::makeAnswerButton) {}

void CloseAppConfirmWindow::initialize() {
    // The base goes first because the lines below already use its text field and both buttons.
    ConfirmationWindow::initialize();
    // The base's placeholder field gives way to the question in the game's font.
    textField->removeFromParent(true);
    textField = WindowParts::blackText(QUESTION_WIDTH, QUESTION_HEIGHT, QUESTION, 28);
    textField->setPosition(offsetX, offsetY);
    graphics->addChildAt(textField, 0);
    const double below = textField->y() + textField->height() + 10;
    yesBtn->setPosition(textField->x(), below);
    // The right edges line up: with a text 400 wide at x 0 and a button 120 wide, x becomes 280.
    cancelBtn->setPosition(textField->x() + textField->width() - cancelBtn->width(), below);
    auto panel = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (panel) {
        panel->setWidth(textField->width() + 20);
        // The height counts from y 0, not from the top of the text, so it includes offsetY as
        // well.
        panel->setHeight(below + std::max(yesBtn->height(), cancelBtn->height()) + 10);
        setScale9Background(panel);
    }
    centerGraphics();
}

} // namespace rinkmash
