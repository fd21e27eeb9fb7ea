<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Setup Status</source>
        <translation>設定狀態</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>輔助使用</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>已允許</translation>
    </message>
    <message>
        <source>Required for minimized windows and window control</source>
        <translation>最小化視窗與視窗控制需要此權限</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允許</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>檢視</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>%lld managed of %lld detected</source>
        <translation>已偵測 %2$lld 台，管理 %1$lld 台</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>全域快速鍵</translation>
    </message>
    <message>
        <source>Startup &amp; Visibility</source>
        <translation>啟動與顯示</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Hide Dock Icon</source>
        <translation>隱藏工作列項目</translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation>顯示系統匣圖示</translation>
    </message>
    <message>
        <source>Launch at Login needs approval in System Settings.</source>
        <translation>登入時啟動需要在系統設定中核准。</translation>
    </message>
    <message>
        <source>Launch at Login is unavailable for this app build.</source>
        <translation>此版本無法使用登入時啟動。</translation>
    </message>
    <message>
        <source>Open Login Items</source>
        <translation>打開啟動應用程式</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>自動更新</translation>
    </message>
    <message>
        <source>Lumaro checks for signed updates automatically and asks before installing.</source>
        <translation>Lumaro 會自動檢查已簽署的更新，並在安裝前詢問。</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>檢查更新...</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系統預設</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>No tray was found on this desktop. Launching Lumaro again opens this window.</source>
        <translation>此桌面上找不到系統匣。再次啟動 Lumaro 會開啟此視窗。</translation>
    </message>
    <message>
        <source>Without the tray icon, launching Lumaro again opens this window.</source>
        <translation>沒有系統匣圖示時，再次啟動 Lumaro 會開啟此視窗。</translation>
    </message>
    <message>
        <source>This build does not update itself. Install new versions the way you installed this one.</source>
        <translation>此版本不會自行更新。請以安裝此版本的方式安裝新版本。</translation>
    </message>
    <message>
        <source>This build has no update source, so there is nothing to check.</source>
        <translation>此版本沒有更新來源，因此無需檢查。</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>全域快速鍵未啟用</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>%lld 個全域快速鍵已啟用</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%d).</source>
        <translation>無法啟動全域快速鍵監聽（%d）。</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld 個已啟用，%lld 個無法使用</translation>
    </message>
</context>
</TS>
