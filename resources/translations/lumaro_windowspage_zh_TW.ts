<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Accessibility</source>
        <translation>輔助使用</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>已允許</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>未允許</translation>
    </message>
    <message>
        <source>Allow Accessibility</source>
        <translation>允許輔助使用</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>打開輔助使用設定</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>再次檢查</translation>
    </message>
    <message>
        <source>How to Allow...</source>
        <translation>如何允許...</translation>
    </message>
    <message>
        <source>Accessibility settings could not be opened.</source>
        <translation>無法打開輔助使用設定。</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>移動視窗</translation>
    </message>
    <message>
        <source>Show Move Feedback</source>
        <translation>顯示移動回饋</translation>
    </message>
    <message>
        <source>Show status messages for screen moves and half-screen layouts.</source>
        <translation>在移到其他螢幕和半螢幕佈局時顯示狀態訊息。</translation>
    </message>
    <message>
        <source>Find, Then Move</source>
        <translation>先尋找，再移動</translation>
    </message>
    <message>
        <source>Configured under Cursor &amp; Apps. Find an app by letter, then use the same modifiers with a screen number or arrow.</source>
        <translation>在「游標與應用程式」中設定。按字母找到 App 後，用相同的變更鍵加螢幕編號或方向鍵。</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these move shortcuts. Choose a combination without Control + Option.</source>
        <translation>螢幕閱讀器已開啟，可能會攔截這些移動快速鍵。請選擇不含 Ctrl+Alt 的組合。</translation>
    </message>
    <message>
        <source>Move to Screen</source>
        <translation>移到螢幕</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>螢幕 %lld</translation>
    </message>
    <message>
        <source>Shortcut unavailable</source>
        <translation>快速鍵無法使用</translation>
    </message>
    <message>
        <source>Move Between Screens</source>
        <translation>在螢幕間移動</translation>
    </message>
    <message>
        <source>Next Screen</source>
        <translation>下一個螢幕</translation>
    </message>
    <message>
        <source>Previous Screen</source>
        <translation>上一個螢幕</translation>
    </message>
    <message>
        <source>Tile Current Screen</source>
        <translation>在目前螢幕並排</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Tiling Modifier Count</source>
        <translation>並排變更鍵數量</translation>
    </message>
    <message>
        <source>Left Half</source>
        <translation>左半邊</translation>
    </message>
    <message>
        <source>Right Half</source>
        <translation>右半邊</translation>
    </message>
    <message>
        <source>Top Half</source>
        <translation>上半邊</translation>
    </message>
    <message>
        <source>Bottom Half</source>
        <translation>下半邊</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these tiling shortcuts. Choose a combination without Control + Option.</source>
        <translation>螢幕閱讀器已開啟，可能會攔截這些並排快速鍵。請選擇不含 Ctrl+Alt 的組合。</translation>
    </message>
    <message>
        <source>Window State</source>
        <translation>視窗狀態</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>最大化目前視窗</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>最小化目前視窗</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Last Action</source>
        <translation>上次操作</translation>
    </message>
    <message>
        <source>Window shortcuts could not start (%lld)</source>
        <translation>視窗快速鍵無法啟動（%lld）</translation>
    </message>
    <message>
        <source>%lld window shortcut(s) unavailable</source>
        <translation>%lld 個視窗快速鍵無法使用</translation>
    </message>
    <message>
        <source>Window shortcuts are active; VoiceOver conflict detected</source>
        <translation>視窗快速鍵已啟用；偵測到與螢幕閱讀器衝突</translation>
    </message>
    <message>
        <source>Window shortcuts are active</source>
        <translation>視窗快速鍵已啟用</translation>
    </message>
    <message>
        <source>Registering window shortcuts...</source>
        <translation>正在註冊視窗快速鍵...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>無法啟動全域快速鍵監聽（%lld）。</translation>
    </message>
    <message>
        <source>%lld shortcut(s) are already in use. </source>
        <translation>%lld 個快速鍵已被佔用。</translation>
    </message>
    <message>
        <source>The marked shortcuts were not registered.</source>
        <translation>標記的快速鍵未註冊。</translation>
    </message>
    <message>
        <source>Required for Active Window Focus and Direct window control.</source>
        <translation>「作用中視窗焦點」和直接控制視窗需要此權限。</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Open Accessibility settings</source>
        <translation>打開輔助使用設定</translation>
    </message>
    <message>
        <source>Click Open Accessibility Settings below.</source>
        <translation>按一下下方的「打開輔助使用設定」。</translation>
    </message>
    <message>
        <source>Enable Lumaro</source>
        <translation>開啟輔助技術支援</translation>
    </message>
    <message>
        <source>In Privacy &amp; Security &gt; Accessibility, turn on Lumaro. Unlock the settings if macOS asks for your password.</source>
        <translation>在桌面的輔助使用設定中開啟輔助技術支援（也可在「視窗」頁面按一下「允許輔助使用」）。系統要求時請輸入密碼。</translation>
    </message>
    <message>
        <source>Return and check again</source>
        <translation>返回並再次檢查</translation>
    </message>
    <message>
        <source>Come back to Lumaro and click Check Again.</source>
        <translation>回到 Lumaro，按一下「再次檢查」。</translation>
    </message>
    <message>
        <source>Lumaro is not enabled yet.</source>
        <translation>輔助技術支援尚未開啟。</translation>
    </message>
    <message>
        <source>Accessibility is enabled. Direct window control is ready.</source>
        <translation>輔助使用已開啟，可以直接控制視窗。</translation>
    </message>
    <message>
        <source>System Settings could not be opened. Open it manually: Privacy &amp; Security &gt; Accessibility.</source>
        <translation>無法打開系統設定。請手動打開桌面的輔助使用設定。</translation>
    </message>
    <message>
        <source>Open Accessibility Settings</source>
        <translation>打開輔助使用設定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@，%@</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>變更鍵</translation>
    </message>
    <message>
        <source>2 Keys</source>
        <translation>2 個鍵</translation>
    </message>
    <message>
        <source>3 Keys</source>
        <translation>3 個鍵</translation>
    </message>
    <message>
        <source>Modifier Count</source>
        <translation>變更鍵數量</translation>
    </message>
    <message>
        <source>Shortcuts are active; permission will be requested when used</source>
        <translation>快速鍵已啟用；使用時將要求權限</translation>
    </message>
    <message>
        <source>Tiling Modifier %lld</source>
        <translation>並排變更鍵 %lld</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>變更鍵 %lld</translation>
    </message>
</context>
</TS>
