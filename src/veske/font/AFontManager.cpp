/*
 * Keeps one font manager at a time and gives out run-time text fields through it. The constructor
 * records the instance, then create() runs registerFonts() and initialize(). Until initialize()
 * has built the two field managers, _getFont() throws and the pointer getters return null.
 */
#include "veske/font/AFontManager.hpp"

#include "platform/app/PackageFiles.hpp"
#include "platform/display/Fonts.hpp"
#include "platform/error/Error.hpp"
#include "veske/font/numberField/NumberFieldManager.hpp"
#include "veske/font/textField/TextFieldManager.hpp"

namespace veske {

AFontManager::AFontManager(Key) {
    // The throw comes before the assignment, and a constructor that throws runs no destructor of
    // its own class, so the first manager stays registered.
    if (_instance != nullptr) {
        throw platform::IllegalOperationError(ALREADY_EXISTS);
    }
    _instance = this;
}

AFontManager::~AFontManager() {
    if (_numberFieldManager) {
        _numberFieldManager->_disposeTextures();
    }
    // Disposed explicitly because the pointer is shared: another holder could keep the object
    // alive beyond this destructor.
    if (_textFieldManager) {
        _textFieldManager->_dispose();
    }
    if (_instance == this) {
        _instance = nullptr;
    }
}

AFontManager& AFontManager::getInstance() {
    if (_instance == nullptr) {
        throw platform::UninitializedError(NOT_CREATED);
    }
    return *_instance;
}

RTextFieldPtr AFontManager::_getFont(const std::string& fontName, int size, std::uint32_t color,
                                     FilterListPtr filters) {
    if (_instance == nullptr || !_instance->_textFieldManager) {
        throw platform::UninitializedError(NOT_INITIALIZED);
    }
    return _instance->_textFieldManager->_createNewTextField(fontName, size, color, std::move(filters));
}

NumberFieldManager* AFontManager::numberFieldManager() {
    return _instance ? _instance->_numberFieldManager.get() : nullptr;
}

TextFieldManager* AFontManager::textFieldManager() {
    return _instance ? _instance->_textFieldManager.get() : nullptr;
}

void AFontManager::registerPackageFont(const std::string& name, const std::string& packagePath) {
    if (platform::Fonts::isRegistered(name)) {
        return;
    }
    // An unresolved path or missing file is skipped without an error; the name stays unregistered,
    // so a later call tries again.
    if (auto path = platform::PackageFiles::resolve(packagePath); path && std::filesystem::exists(*path)) {
        platform::Fonts::registerFont(name, path->string());
    }
}

void AFontManager::registerFonts() {
    registerPackageFont(AUDIMAT_BOLD_FONT, AudimatBoldClass);
}

void AFontManager::initialize() {
    _textFieldManager = std::make_shared<TextFieldManager>();
    _numberFieldManager = std::make_unique<NumberFieldManager>();
}

} // namespace veske
