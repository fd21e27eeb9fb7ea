<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Move Cursor</source>
        <translation>ポインタを移動</translation>
    </message>
    <message>
        <source>Screen ID</source>
        <translation>画面番号</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Visuals</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@、%@</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>ポインタを探す</translation>
    </message>
    <message>
        <source>Control + Option may conflict with macOS VoiceOver shortcuts.</source>
        <translation>Ctrl+Alt はスクリーンリーダーのショートカットと競合する場合があります。</translation>
    </message>
    <message>
        <source>Open macOS Keyboard Shortcuts</source>
        <translation>システムのキーボードショートカット設定を開く</translation>
    </message>
    <message>
        <source>Retry shortcut registration</source>
        <translation>ショートカットの登録を再試行</translation>
    </message>
    <message>
        <source>%@ could not be registered (%lld).</source>
        <translation>%@ を登録できませんでした（%lld）。</translation>
    </message>
    <message>
        <source>%@ is also assigned to %@ in Lumaro.</source>
        <translation>%@ は Lumaro で「%@」にも割り当てられています。</translation>
    </message>
    <message>
        <source>%@ is reserved by another app or macOS; the owner is not exposed.</source>
        <translation>%@ は別のアプリかシステムが使用しています。使用元はわかりません。</translation>
    </message>
    <message>
        <source>Find App</source>
        <translation>アプリを探す</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>修飾キー</translation>
    </message>
    <message>
        <source>2 Keys</source>
        <translation>2 キー</translation>
    </message>
    <message>
        <source>3 Keys</source>
        <translation>3 キー</translation>
    </message>
    <message>
        <source>Modifier Count</source>
        <translation>修飾キーの数</translation>
    </message>
    <message>
        <source>Use this combination with A–Z to find apps. Press the same letter or Up and Down to cycle matches.</source>
        <translation>この組み合わせと A–Z でアプリを探します。同じ文字か上下キーで候補を切り替えます。</translation>
    </message>
    <message>
        <source>Workflow shortcuts could not start (%lld)</source>
        <translation>ワークフローのショートカットを開始できませんでした（%lld）</translation>
    </message>
    <message>
        <source>Unavailable App Finder shortcuts: %@</source>
        <translation>使用できないアプリ検索のショートカット: %@</translation>
    </message>
    <message>
        <source>App Finder shortcuts are active</source>
        <translation>アプリ検索のショートカットは有効です</translation>
    </message>
    <message>
        <source>Registering workflow shortcuts...</source>
        <translation>ワークフローのショートカットを登録しています...</translation>
    </message>
    <message>
        <source>Screen ID Shortcuts</source>
        <translation>画面番号のショートカット</translation>
    </message>
    <message>
        <source>Screen Switching Shortcuts</source>
        <translation>画面切り替えのショートカット</translation>
    </message>
    <message>
        <source>Visual Shortcuts</source>
        <translation>表示のショートカット</translation>
    </message>
    <message>
        <source>First Modifier</source>
        <translation>1つ目の修飾キー</translation>
    </message>
    <message>
        <source>Second Modifier</source>
        <translation>2つ目の修飾キー</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>修飾キー %lld</translation>
    </message>
</context>
</TS>
