@REM Tesuri 線セットごとの作図バッチファイルを作る
@echo off
REM #jww
REM #cd
REM #h0
REM #e
"%~dp0tesuri.exe" sets
