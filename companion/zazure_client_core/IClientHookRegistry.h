#pragma once

namespace zazure::client::core {

class ILoginDialog;
class IMainWindow;

// Where the client's hooks learn about the windows of the run: the login
// dialog at start-up, the main window of each session.
class IClientHookRegistry {
public:
    virtual ~IClientHookRegistry() = default;
    virtual void setLoginDialog(ILoginDialog* dialog) = 0;
    virtual ILoginDialog* getLoginDialog() const = 0;
    // Null when no session window exists.
    virtual void setMainWindow(IMainWindow* window) = 0;
    virtual IMainWindow* getMainWindow() const = 0;
};

// Keeps the two windows; no hooks are registered in this build.
class ClientHookRegistry : public IClientHookRegistry {
public:
    ClientHookRegistry() = default;
    ~ClientHookRegistry() override;
    void setLoginDialog(ILoginDialog* dialog) override;
    ILoginDialog* getLoginDialog() const override;
    void setMainWindow(IMainWindow* window) override;
    IMainWindow* getMainWindow() const override;

private:
    ILoginDialog* m_loginDialog = nullptr;
    IMainWindow* m_mainWindow = nullptr;
};

} // namespace zazure::client::core
