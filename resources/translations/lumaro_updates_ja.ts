<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェア・アップデート</translation>
    </message>
    <message>
        <source>A new version of Lumaro is available!</source>
        <translation>Lumaro の新しいバージョンがあります！</translation>
    </message>
    <message>
        <source>Lumaro %@ is now available—you have %@. Would you like to install it now?</source>
        <translation>Lumaro %1$@ が利用可能です（現在のバージョンは %2$@）。今すぐインストールしますか？</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>リリースノート：</translation>
    </message>
    <message>
        <source>Downloading update… %@ of %@</source>
        <translation>アップデートをダウンロード中… %1$@ / %2$@</translation>
    </message>
    <message>
        <source>Downloading update…</source>
        <translation>アップデートをダウンロード中…</translation>
    </message>
    <message>
        <source>Verifying and installing the update…</source>
        <translation>アップデートを検証してインストール中…</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>最新の状態です！</translation>
    </message>
    <message>
        <source>Lumaro %@ is currently the newest version available.</source>
        <translation>Lumaro %@ が現在の最新バージョンです。</translation>
    </message>
    <message>
        <source>Update Error!</source>
        <translation>アップデートエラー！</translation>
    </message>
    <message>
        <source>Update Downloaded</source>
        <translation>アップデートをダウンロードしました</translation>
    </message>
    <message>
        <source>Lumaro cannot replace its own files in this installation. The verified update is here: %@</source>
        <translation>Lumaro はこのインストール先のファイルを置き換えられません。検証済みのアップデートはこちらです：%@</translation>
    </message>
    <message>
        <source>Update Installed</source>
        <translation>アップデートをインストールしました</translation>
    </message>
    <message>
        <source>Lumaro is restarting…</source>
        <translation>Lumaro を再起動しています…</translation>
    </message>
    <message>
        <source>This copy of Lumaro was built without updates.</source>
        <translation>この Lumaro はアップデート機能なしでビルドされています。</translation>
    </message>
    <message>
        <source>The update could not be downloaded.</source>
        <translation>アップデートをダウンロードできませんでした。</translation>
    </message>
    <message>
        <source>The update server did not answer in time. Try again later.</source>
        <translation>アップデートサーバが時間内に応答しませんでした。後でもう一度お試しください。</translation>
    </message>
    <message>
        <source>The update is larger than expected and was refused.</source>
        <translation>アップデートが想定より大きいため、拒否しました。</translation>
    </message>
    <message>
        <source>The update information is not signed with Lumaro’s key and was refused.</source>
        <translation>アップデート情報が Lumaro の鍵で署名されていないため、拒否しました。</translation>
    </message>
    <message>
        <source>The update information is damaged and was refused.</source>
        <translation>アップデート情報が壊れているため、拒否しました。</translation>
    </message>
    <message>
        <source>This update cannot be installed over this version of Lumaro.</source>
        <translation>このアップデートはこのバージョンの Lumaro にはインストールできません。</translation>
    </message>
    <message>
        <source>The downloaded update is damaged or was altered and was refused.</source>
        <translation>ダウンロードしたアップデートが壊れているか改ざんされているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds files outside its own folder and was refused.</source>
        <translation>ダウンロードしたアップデートに自身のフォルダ外のファイルが含まれているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds too many entries and was refused.</source>
        <translation>ダウンロードしたアップデートの項目が多すぎるため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update would be too large unpacked and was refused.</source>
        <translation>ダウンロードしたアップデートは展開すると大きすぎるため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds a hard link and was refused.</source>
        <translation>ダウンロードしたアップデートにハードリンクが含まれているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds a device file and was refused.</source>
        <translation>ダウンロードしたアップデートにデバイスファイルが含まれているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds an entry of a kind Lumaro never ships and was refused.</source>
        <translation>ダウンロードしたアップデートに Lumaro が配布することのない種類の項目が含まれているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update holds the same path twice and was refused.</source>
        <translation>ダウンロードしたアップデートに同じパスが2回含まれているため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded update is not a Lumaro installation and was refused.</source>
        <translation>ダウンロードしたアップデートは Lumaro のインストールではないため、拒否しました。</translation>
    </message>
    <message>
        <source>The downloaded program did not start correctly and was not installed.</source>
        <translation>ダウンロードしたプログラムが正しく起動しなかったため、インストールしませんでした。</translation>
    </message>
    <message>
        <source>The update could not be installed.</source>
        <translation>アップデートをインストールできませんでした。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>Lumaro was not changed.</source>
        <translation>Lumaro は変更されていません。</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>このバージョンをスキップ</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>後で通知</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>アップデートをインストール</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Lumaro %@ is ready to install. Click to see what is new.</source>
        <translation>Lumaro %@ をインストールできます。クリックして新機能を確認してください。</translation>
    </message>
</context>
</TS>
