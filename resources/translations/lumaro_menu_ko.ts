<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro</source>
        <translation>Lumaro</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>화면 %lld(으)로 이동</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>왼쪽으로 이동</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>오른쪽으로 이동</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>아래로 이동</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>화면 오버레이 보기</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>커서 찾기</translation>
    </message>
    <message>
        <source>About Lumaro...</source>
        <translation>Lumaro 정보...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>업데이트 확인...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>환경설정...</translation>
    </message>
    <message>
        <source>Direct Version</source>
        <translation>직접 배포판</translation>
    </message>
    <message>
        <source> · %@</source>
        <translation> · %@</translation>
    </message>
    <message>
        <source>Quit Lumaro</source>
        <translation>Lumaro 종료</translation>
    </message>
    <message>
        <source>About Lumaro</source>
        <translation>Lumaro 정보</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>버전 %@</translation>
    </message>
    <message>
        <source>App Store Version</source>
        <translation>App Store 버전</translation>
    </message>
</context>
</TS>
