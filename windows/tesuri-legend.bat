@REM Tesuri 線セットの凡例（1点指示）
@echo off
REM #jww
REM #cd
REM #zw
REM #h0
REM #1 凡例の左上を指示してください
REM #e
"%~dp0tesuri.exe" legend
