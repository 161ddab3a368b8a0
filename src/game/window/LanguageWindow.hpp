#pragma once

#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/Button2State.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The language chooser: one flag per language of the package, sorted by id, each with the
// language's own name under it and a tick on the current one. A press switches the language at
// once through the engine (which saves it and announces it); the window then marks the new
// language and retitles itself in it. Its OK button sends "close_WND", which the owner handles.
class LanguageWindow : public veske::ExternalWindow {
public:
    static constexpr const char* LANGUAGE_WINDOW = "LANG_WND";
    static constexpr const char* TITLE_KEY = "CHOOSE_LANGUAGE";
    static constexpr const char* TEXTURE_KEY = "__LANG_TEXTURE";
    static constexpr const char* NAME_KEY = "__LANG_NAME";
    static constexpr const char* DEFAULT_FLAG = "flag_default";
    static constexpr const char* TICK = "btn_ico_okay";
    static constexpr double DEFAULT_BARRIER_ALPHA = 0.3;
    static constexpr double FLAG_SCALE = 0.8;
    static constexpr int PER_ROW = 5;
    static constexpr int MARGIN = 40;
    static constexpr int FLAG_SPACING_X = 25;
    static constexpr int FLAG_SPACING_Y = 40;
    static constexpr int LABEL_EXTRA_WIDTH = 20;
    static constexpr int LABEL_HEIGHT = 30;

    explicit LanguageWindow(double barrierAlpha = DEFAULT_BARRIER_ALPHA, platform::Value params = {});

    // A language id switches to that language and ends the event here; anything else (also
    // "close_WND") goes on to the owner.
    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    void dispose() override;

    // The languages shown, in their order on screen: the package's, sorted by id, since the order
    // in which the file system lists folders is no order at all.
    static std::vector<std::string> availableLanguages();

    const std::vector<std::string>& languages() const { return _languages; }
    const std::vector<std::shared_ptr<veske::Button2State>>& toggles() const { return _toggles; }
    const std::vector<platform::TextFieldPtr>& labels() const { return _labels; }
    const veske::ButtonPtr& okButton() const { return okBtn; }
    const platform::TextFieldPtr& title() const { return titleField; }
    const platform::Scale9ImagePtr& panel() const { return _bkgImage; }

protected:
    void initialize() override;
    bool onBackKeyPressed() override;

private:
    static std::string currentLanguage();
    static bool switchLanguage(const std::string& id);
    void markToggles(const std::string& current);
    std::shared_ptr<veske::Button2State> makeToggle(const std::string& id, const std::string& current);
    platform::TextFieldPtr makeLabel(const std::string& id, double flagWidth);

    std::vector<std::string> _languages;
    std::vector<std::shared_ptr<veske::Button2State>> _toggles;
    std::vector<platform::TextFieldPtr> _labels;
    veske::ButtonPtr okBtn;
    platform::TextFieldPtr titleField;
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace rinkmash
