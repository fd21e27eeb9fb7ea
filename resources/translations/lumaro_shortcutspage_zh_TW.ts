<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Move Cursor</source>
        <translation>移動指標</translation>
    </message>
    <message>
        <source>Screen ID</source>
        <translation>螢幕編號</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Visuals</source>
        <translation>視覺效果</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@，%@</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>疊加層</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>尋找指標</translation>
    </message>
    <message>
        <source>Control + Option may conflict with macOS VoiceOver shortcuts.</source>
        <translation>Ctrl+Alt 可能與螢幕閱讀器的快速鍵衝突。</translation>
    </message>
    <message>
        <source>Open macOS Keyboard Shortcuts</source>
        <translation>打開系統鍵盤快速鍵設定</translation>
    </message>
    <message>
        <source>Retry shortcut registration</source>
        <translation>重試註冊快速鍵</translation>
    </message>
    <message>
        <source>%@ could not be registered (%lld).</source>
        <translation>無法註冊 %@（%lld）。</translation>
    </message>
    <message>
        <source>%@ is also assigned to %@ in Lumaro.</source>
        <translation>%@ 在 Lumaro 中也指定給了「%@」。</translation>
    </message>
    <message>
        <source>%@ is reserved by another app or macOS; the owner is not exposed.</source>
        <translation>%@ 已被其他 App 或系統佔用；無法得知佔用者。</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>全域快速鍵未啟用</translation>
    </message>
    <message>
        <source>Find App</source>
        <translation>尋找 App</translation>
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
        <source>Use this combination with A–Z to find apps. Press the same letter or Up and Down to cycle matches.</source>
        <translation>將此組合與 A–Z 搭配使用來尋找 App。再次按同一字母或上下方向鍵可在相符項目間循環。</translation>
    </message>
    <message>
        <source>Workflow shortcuts could not start (%lld)</source>
        <translation>工作流程快速鍵無法啟動（%lld）</translation>
    </message>
    <message>
        <source>Unavailable App Finder shortcuts: %@</source>
        <translation>無法使用的尋找 App 快速鍵：%@</translation>
    </message>
    <message>
        <source>App Finder shortcuts are active</source>
        <translation>尋找 App 快速鍵已啟用</translation>
    </message>
    <message>
        <source>Registering workflow shortcuts...</source>
        <translation>正在註冊工作流程快速鍵...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>無法啟動全域快速鍵監聽（%lld）。</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld 個已啟用，%lld 個無法使用</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>%lld 個全域快速鍵已啟用</translation>
    </message>
    <message>
        <source>Tile Active Window Left Half</source>
        <translation>將目前視窗並排到左半邊</translation>
    </message>
    <message>
        <source>Tile Active Window Right Half</source>
        <translation>將目前視窗並排到右半邊</translation>
    </message>
    <message>
        <source>Tile Active Window Top Half</source>
        <translation>將目前視窗並排到上半邊</translation>
    </message>
    <message>
        <source>Tile Active Window Bottom Half</source>
        <translation>將目前視窗並排到下半邊</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>跳至螢幕 %lld</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>向左跳</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>向右跳</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>向上跳</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>向下跳</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>顯示螢幕標示</translation>
    </message>
    <message>
        <source>Activate App %@</source>
        <translation>啟用 App %@</translation>
    </message>
    <message>
        <source>Move Active Window to Screen %lld</source>
        <translation>將目前視窗移到螢幕 %lld</translation>
    </message>
    <message>
        <source>Next Screen (%@)</source>
        <translation>下一個螢幕（%@）</translation>
    </message>
    <message>
        <source>Previous Screen (%@)</source>
        <translation>上一個螢幕（%@）</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>最大化目前視窗</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>最小化目前視窗</translation>
    </message>
</context>
</TS>
