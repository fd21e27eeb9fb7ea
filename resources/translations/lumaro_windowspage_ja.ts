<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>許可されていません</translation>
    </message>
    <message>
        <source>Allow Accessibility</source>
        <translation>アクセシビリティを許可</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>アクセシビリティ設定を開く</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>もう一度確認</translation>
    </message>
    <message>
        <source>How to Allow...</source>
        <translation>許可する方法...</translation>
    </message>
    <message>
        <source>Accessibility settings could not be opened.</source>
        <translation>アクセシビリティ設定を開けませんでした。</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>ウインドウを移動</translation>
    </message>
    <message>
        <source>Show Move Feedback</source>
        <translation>移動のフィードバックを表示</translation>
    </message>
    <message>
        <source>Show status messages for screen moves and half-screen layouts.</source>
        <translation>画面間の移動と半分のレイアウトで状態メッセージを表示します。</translation>
    </message>
    <message>
        <source>Find, Then Move</source>
        <translation>探してから移動</translation>
    </message>
    <message>
        <source>Configured under Cursor &amp; Apps. Find an app by letter, then use the same modifiers with a screen number or arrow.</source>
        <translation>「カーソルとアプリ」で設定します。文字でアプリを探し、同じ修飾キーと画面番号か矢印キーを使います。</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these move shortcuts. Choose a combination without Control + Option.</source>
        <translation>スクリーンリーダーがオンのため、これらの移動ショートカットが奪われる場合があります。Ctrl+Alt を含まない組み合わせを選んでください。</translation>
    </message>
    <message>
        <source>Move to Screen</source>
        <translation>画面へ移動</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>画面 %lld</translation>
    </message>
    <message>
        <source>Shortcut unavailable</source>
        <translation>ショートカットは使用できません</translation>
    </message>
    <message>
        <source>Move Between Screens</source>
        <translation>画面間で移動</translation>
    </message>
    <message>
        <source>Next Screen</source>
        <translation>次の画面</translation>
    </message>
    <message>
        <source>Previous Screen</source>
        <translation>前の画面</translation>
    </message>
    <message>
        <source>Tile Current Screen</source>
        <translation>現在の画面で並べる</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Tiling Modifier Count</source>
        <translation>並べる修飾キーの数</translation>
    </message>
    <message>
        <source>Left Half</source>
        <translation>左半分</translation>
    </message>
    <message>
        <source>Right Half</source>
        <translation>右半分</translation>
    </message>
    <message>
        <source>Top Half</source>
        <translation>上半分</translation>
    </message>
    <message>
        <source>Bottom Half</source>
        <translation>下半分</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these tiling shortcuts. Choose a combination without Control + Option.</source>
        <translation>スクリーンリーダーがオンのため、これらの並べるショートカットが奪われる場合があります。Ctrl+Alt を含まない組み合わせを選んでください。</translation>
    </message>
    <message>
        <source>Window State</source>
        <translation>ウインドウの状態</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>作業中のウインドウを最大化</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>作業中のウインドウを最小化</translation>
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
        <translation>最後の操作</translation>
    </message>
    <message>
        <source>Window shortcuts could not start (%lld)</source>
        <translation>ウインドウのショートカットを開始できませんでした（%lld）</translation>
    </message>
    <message>
        <source>%lld window shortcut(s) unavailable</source>
        <translation>%lld 個のウインドウのショートカットが使用できません</translation>
    </message>
    <message>
        <source>Window shortcuts are active; VoiceOver conflict detected</source>
        <translation>ウインドウのショートカットは有効です。スクリーンリーダーとの競合があります</translation>
    </message>
    <message>
        <source>Window shortcuts are active</source>
        <translation>ウインドウのショートカットは有効です</translation>
    </message>
    <message>
        <source>Registering window shortcuts...</source>
        <translation>ウインドウのショートカットを登録しています...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>グローバルショートカットの監視を開始できませんでした（%lld）。</translation>
    </message>
    <message>
        <source>%lld shortcut(s) are already in use. </source>
        <translation>%lld 個のショートカットはすでに使われています。</translation>
    </message>
    <message>
        <source>The marked shortcuts were not registered.</source>
        <translation>印の付いたショートカットは登録されていません。</translation>
    </message>
    <message>
        <source>Required for Active Window Focus and Direct window control.</source>
        <translation>作業中のウインドウのフォーカスとウインドウの直接操作に必要です。</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Open Accessibility settings</source>
        <translation>アクセシビリティ設定を開く</translation>
    </message>
    <message>
        <source>Click Open Accessibility Settings below.</source>
        <translation>下の「アクセシビリティ設定を開く」をクリックします。</translation>
    </message>
    <message>
        <source>Enable Lumaro</source>
        <translation>支援技術を有効にする</translation>
    </message>
    <message>
        <source>In Privacy &amp; Security &gt; Accessibility, turn on Lumaro. Unlock the settings if macOS asks for your password.</source>
        <translation>デスクトップのアクセシビリティ設定で支援技術を有効にします（「ウインドウ」ページの「アクセシビリティを許可」でも有効にできます）。求められたらパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Return and check again</source>
        <translation>戻ってもう一度確認</translation>
    </message>
    <message>
        <source>Come back to Lumaro and click Check Again.</source>
        <translation>Lumaro に戻り、「もう一度確認」をクリックします。</translation>
    </message>
    <message>
        <source>Lumaro is not enabled yet.</source>
        <translation>支援技術はまだ有効になっていません。</translation>
    </message>
    <message>
        <source>Accessibility is enabled. Direct window control is ready.</source>
        <translation>アクセシビリティは有効です。ウインドウを直接操作できます。</translation>
    </message>
    <message>
        <source>System Settings could not be opened. Open it manually: Privacy &amp; Security &gt; Accessibility.</source>
        <translation>システム設定を開けませんでした。デスクトップのアクセシビリティ設定を手動で開いてください。</translation>
    </message>
    <message>
        <source>Open Accessibility Settings</source>
        <translation>アクセシビリティ設定を開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@、%@</translation>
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
        <source>Shortcuts are active; permission will be requested when used</source>
        <translation>ショートカットは有効です。使用時に許可を求めます</translation>
    </message>
    <message>
        <source>Tiling Modifier %lld</source>
        <translation>並べる修飾キー %lld</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>修飾キー %lld</translation>
    </message>
</context>
</TS>
