<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Setup Status</source>
        <translation>セットアップの状態</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>許可済み</translation>
    </message>
    <message>
        <source>Required for minimized windows and window control</source>
        <translation>最小化されたウインドウとウインドウ操作に必要です</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>%lld managed of %lld detected</source>
        <translation>%2$lld 台検出、%1$lld 台管理</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>グローバルショートカット</translation>
    </message>
    <message>
        <source>Startup &amp; Visibility</source>
        <translation>起動と表示</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Hide Dock Icon</source>
        <translation>タスクバー項目を隠す</translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation>トレイアイコンを表示</translation>
    </message>
    <message>
        <source>Launch at Login needs approval in System Settings.</source>
        <translation>ログイン時の起動にはシステム設定での承認が必要です。</translation>
    </message>
    <message>
        <source>Launch at Login is unavailable for this app build.</source>
        <translation>このビルドではログイン時の起動を使用できません。</translation>
    </message>
    <message>
        <source>Open Login Items</source>
        <translation>自動起動アプリケーションを開く</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>自動アップデート</translation>
    </message>
    <message>
        <source>Lumaro checks for signed updates automatically and asks before installing.</source>
        <translation>Lumaro は署名済みのアップデートを自動的に確認し、インストール前に確認します。</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>アップデートを確認...</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>システムのデフォルト</translation>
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
        <translation>トレイが見つかりません。Lumaro をもう一度起動すると、このウインドウが開きます。</translation>
    </message>
    <message>
        <source>Without the tray icon, launching Lumaro again opens this window.</source>
        <translation>トレイアイコンがないときは、Lumaro をもう一度起動するとこのウインドウが開きます。</translation>
    </message>
    <message>
        <source>This build does not update itself. Install new versions the way you installed this one.</source>
        <translation>このビルドは自動アップデートしません。新しい版は入手元から取得してください。</translation>
    </message>
    <message>
        <source>This build has no update source, so there is nothing to check.</source>
        <translation>このビルドにはアップデートの取得元がないため、確認するものはありません。</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>グローバルショートカットは無効です</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>%lld 個のグローバルショートカットが有効</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%d).</source>
        <translation>グローバルショートカットの監視を開始できませんでした（%d）。</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld 個有効、%lld 個使用不可</translation>
    </message>
</context>
</TS>
