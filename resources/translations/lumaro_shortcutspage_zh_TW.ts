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
        <source>Screen ID Shortcuts</source>
        <translation>螢幕編號快速鍵</translation>
    </message>
    <message>
        <source>Screen Switching Shortcuts</source>
        <translation>螢幕切換快速鍵</translation>
    </message>
    <message>
        <source>Visual Shortcuts</source>
        <translation>視覺效果快速鍵</translation>
    </message>
    <message>
        <source>First Modifier</source>
        <translation>第一個變更鍵</translation>
    </message>
    <message>
        <source>Second Modifier</source>
        <translation>第二個變更鍵</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>變更鍵 %lld</translation>
    </message>
</context>
</TS>
